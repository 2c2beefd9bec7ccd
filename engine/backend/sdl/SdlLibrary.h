#pragma once
// SDL2 or one of its companion libraries (SDL_image, SDL_ttf, SDL_mixer), opened when the game first
// needs it instead of by the dynamic loader before `main`. SDL brings fifty shared objects (X11,
// Wayland, sound servers' clients), the companions some forty more (codecs, font shapers); binding
// them at process start was the largest share of a headless start, which needs none of them, and a
// good part of a windowed start, which needs the pictures' and texts' libraries only once its first
// scene draws and sound only after its first frame is shown.
//
// The desktop build links none of the four; their functions, as the game calls them, are defined by
// small forwarders (SdlCoreCalls.cpp, SdlImageCalls.cpp, SdlTtfCalls.cpp, SdlMixerCalls.cpp) that
// resolve each function in its library on first call. Android links them into the game's own
// library, and the forwarders compile to nothing there.
//
// A library that cannot be opened (not installed, the wrong version) is said once, with the
// loader's reason; its forwarders then answer as the library does on failure (null, -1) with SDL's
// error set, so the callers' own failure paths run: no pictures decoded, no texts drawn, the game
// silent. An opened library stays loaded for the life of the process (SDL's audio thread and the
// decoding workers may still be inside it when the back end goes).

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SdlLibrary {
public:
    // `label` names it in messages ("SDL_mixer"); `files` are the names to try, in order.
    SdlLibrary(const char* label, std::vector<std::string> files);
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
    ~SdlLibrary() = default;

    // The process's four, each opened on first use.
    static SdlLibrary& sdl();
    static SdlLibrary& image();
    static SdlLibrary& ttf();
    static SdlLibrary& mixer();
    // Opens it now if that was not tried yet (a caller on another thread waits for the first, so a
    // worker may open it ahead and the main thread wait only for what is left); true when it is open.
    bool open();
    // Whether an open has finished (either way), without waiting for one.
    bool settled() const { return settled_.load(std::memory_order_acquire); }
    const char* label() const { return label_; }
    // The loader's reason when it could not be opened; empty otherwise.
    const std::string& error() const { return error_; }
    // The address of the function `name`, opening the library first if need be; null when the
    // library or the function is missing (the reason in error()).
    void* function(const char* name);

private:
    const char* label_;
    std::vector<std::string> files_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::string error_;
    std::atomic<bool> settled_{false};
};

} // namespace engine

// Defines the C function `name` (declared by the library's header) to call the library's own,
// resolved on first call; `failure` is what it answers when the library or the function is missing
// (`void()` for a function that returns nothing). `params` and `args` are the
// parenthesised parameter list and the names passed on.
#define BLADEBAND_SDL_FORWARD(library, name, failure, params, args)                                          \
    extern "C" auto SDLCALL name params->decltype(name args) {                                               \
        static const auto real =                                                                             \
            reinterpret_cast<decltype(&name)>(engine::SdlLibrary::library().function(#name));                \
        if (!real)                                                                                           \
            return failure;                                                                                  \
        return real args;                                                                                    \
    }
