#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

namespace {
int run(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    return app::runMain(args, std::cout, std::cerr);
}
} // namespace

#if defined(__ANDROID__)
// SDL's activity loads libbladeband.so and calls SDL_main on its own thread; each launch of the
// activity calls it again in the same process, and runMain starts from a fresh world each time.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
    return run(argc, argv);
}
#else
int main(int argc, char** argv) {
    return run(argc, argv);
}
#endif
