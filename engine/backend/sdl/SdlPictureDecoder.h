#pragma once
// Picture files decoded off the main thread: SDL_image on a few worker threads, each picture
// converted to ARGB8888 (the renderers' own format), handed back as surfaces. Surfaces need no
// renderer, so a decoder can start before the window and its renderer exist (the first scene loads
// while the window opens, see SdlPrefetchRenderer) and the renderer made later takes the surfaces in.
//
// Threads: start(), take(), pending() and settle() are called from one thread at a time (the
// thread that loads, then the main thread once it has joined it); the workers touch only their own
// files and the finished list, under its lock.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/render/Texture.h"

namespace engine {

class SdlPictureDecoder {
public:
    // One picture decoded, or why not.
    struct Decoded {
        std::string file;
        SdlSurfacePtr pixels;  // the decoder's surface, when `surface` reads its pixels in place
        SdlSurfacePtr surface; // ARGB8888; null with `error` when the file could not be decoded
        std::string error;
    };

    // Starts SDL_image's PNG decoder on this thread, so the workers never race to start it.
    SdlPictureDecoder();
    // Waits for the workers (their surfaces go with them).
    ~SdlPictureDecoder();
    SdlPictureDecoder(const SdlPictureDecoder&) = delete;
    SdlPictureDecoder& operator=(const SdlPictureDecoder&) = delete;

    // Deals the pictures' files round the workers, largest first so the big sheets decode side by
    // side; those `skip` says the caller holds already, and those pending, are left out.
    void start(const std::vector<std::shared_ptr<const Texture>>& textures,
               const std::function<bool(const Texture&)>& skip);
    // The pictures the workers have finished since the last call, in the order they finished.
    std::vector<Decoded> take();
    // Whether the file was started and has not been taken yet.
    bool pending(const std::string& file) const;
    bool anyPending() const { return !pending_.empty(); }
    // Every such file (a copy: forget() changes the list).
    std::vector<std::string> pendingFiles() const { return pending_; }
    // Forgets the workers that have ended; while some still run, waits up to `upTo` for the first
    // of them. True when none is left running (their last pictures may still wait for take()).
    bool settle(std::chrono::milliseconds upTo);
    // Marks a file taken: its picture came back through take(), or was decoded elsewhere.
    void taken(const std::string& file);
    // A pending file no longer wanted (its picture left the caches): its picture is dropped when its
    // worker finishes it, and take() never returns it.
    void forget(const std::string& file);

    // One picture decoded on the calling thread.
    static Decoded decode(const std::string& file);

private:
    struct Finished {
        std::mutex lock;
        std::vector<Decoded> items;
    };
    static void decodeAll(std::vector<std::string> files, std::shared_ptr<Finished> finished);

    std::vector<std::future<void>> workers_;
    std::shared_ptr<Finished> finished_ = std::make_shared<Finished>();
    std::vector<std::string> pending_;
    std::vector<std::string> forgotten_; // one entry a picture in flight that take() drops
};

} // namespace engine
