#include "engine/backend/sdl/SdlLibrary.h"

#include <SDL.h>

namespace engine {

SdlLibrary::SdlLibrary(const char* label, std::vector<std::string> files)
    : label_(label), files_(std::move(files)) {}

// The names Debian's packages give the libraries (the ABI major in the file name), then the plain
// ones an SDL built from source installs.
SdlLibrary& SdlLibrary::image() {
    static SdlLibrary library("SDL_image", {"libSDL2_image-2.0.so.0", "libSDL2_image.so"});
    return library;
}

SdlLibrary& SdlLibrary::ttf() {
    static SdlLibrary library("SDL_ttf", {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"});
    return library;
}

SdlLibrary& SdlLibrary::mixer() {
    static SdlLibrary library("SDL_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
    return library;
}

bool SdlLibrary::open() {
#if !defined(BLADEBAND_SDL_LIBRARIES_ON_DEMAND)
    // Linked into the game: always there.
    settled_.store(true, std::memory_order_release);
    return true;
#else
    std::call_once(once_, [this] {
        for (const auto& file : files_) {
            handle_ = SDL_LoadObject(file.c_str());
            if (handle_)
                break;
            if (!error_.empty())
                error_ += "; ";
            error_ += SDL_GetError();
        }
        if (handle_)
            error_.clear();
        settled_.store(true, std::memory_order_release);
    });
    return handle_ != nullptr;
#endif
}

void* SdlLibrary::function(const char* name) {
    if (!open()) {
        SDL_SetError("%s is not loaded: %s", label_, error_.c_str());
        return nullptr;
    }
    return SDL_LoadFunction(handle_, name);
}

} // namespace engine
