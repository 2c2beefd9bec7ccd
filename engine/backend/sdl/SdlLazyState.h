#pragma once
// SDL fills some process-wide tables on first use, without a lock:
//   - the CPU's feature flags (SSE2, NEON, ...): the table is set to zero, then filled bit by bit, so
//     a thread that asks while another fills it reads "no SSE2";
//   - the audio converters (16-bit to float and back), chosen from those flags. On x86-64 and
//     ARMv8 SDL builds no plain-C fallback, so a choice made while the flags read "no SSE2" leaves
//     every converter empty, and that WAV's decoding fails with "No conversion from source format to
//     float available".
// The pictures' worker threads blit and convert surfaces, which reads the flags for the first time,
// while the main thread decodes the scene's sound effects; one sound in a dozen runs came out silent
// for the whole session. Settling both tables on the main thread before any worker starts ends it.

#include <string>

namespace engine {

// Fills both tables now (cheap; later calls find them filled). Call on the main thread before any
// thread that uses SDL starts: the back end's start and the sound device's opening do. False, with
// SDL's reason in `why`, when no audio conversion can be set up at all.
bool settleSdlLazyState(std::string& why);

} // namespace engine
