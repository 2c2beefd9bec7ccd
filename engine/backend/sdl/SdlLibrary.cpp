#include "engine/backend/sdl/SdlLibrary.h"

#include <SDL.h>

#if defined(BLADEBAND_SDL_LIBRARIES_ON_DEMAND)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#endif

namespace engine {

SdlLibrary::SdlLibrary(const char* label, std::vector<std::string> files)
    : label_(label), files_(std::move(files)) {}

// The names Debian's packages give the libraries (the ABI major in the file name), then the plain
// ones an SDL built from source installs.
SdlLibrary& SdlLibrary::sdl() {
    static SdlLibrary library("SDL2", {"libSDL2-2.0.so.0", "libSDL2.so"});
    return library;
}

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
        // Lazy binding: a function is bound when first called, not all of them now. The companions
        // name libSDL2 among their own needs, so they share the one SDL the game opened.
        for (const auto& file : files_) {
            handle_ = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (handle_)
                break;
            if (!error_.empty())
                error_ += "; ";
            const char* why = dlerror();
            error_ += why ? why : file + " cannot be opened";
        }
        if (handle_)
            error_.clear();
        settled_.store(true, std::memory_order_release);
    });
    return handle_ != nullptr;
#endif
}

void* SdlLibrary::function(const char* name) {
#if defined(BLADEBAND_SDL_LIBRARIES_ON_DEMAND)
    if (!open())
        return nullptr;
    return dlsym(handle_, name);
#else
    (void)name; // linked into the game: its functions are called directly, never looked up
    return handle_;
#endif
}

} // namespace engine

#if defined(BLADEBAND_SDL_LIBRARIES_ON_DEMAND)
// SDL_SetError takes a format and its arguments: they are formatted here and handed on whole (SDL's
// own messages are short; a longer one is cut).
extern "C" int SDLCALL SDL_SetError(SDL_PRINTF_FORMAT_STRING const char* fmt, ...) {
    using SetError = int(SDLCALL*)(const char*, ...);
    static const auto real = reinterpret_cast<SetError>(engine::SdlLibrary::sdl().function("SDL_SetError"));
    if (!real)
        return -1;
    char message[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof message, fmt, args);
    va_end(args);
    return real("%s", message);
}
#endif
