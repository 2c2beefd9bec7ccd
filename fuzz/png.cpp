// The picture header reader that sizes every texture before it is decoded.
#include "FuzzSupport.h"
#include "engine/render/PngSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::fs::path file = fuzzing::scratch() / "fuzz.png";
    fuzzing::writeFile(file, fuzzing::asText(data, size));
    fuzzing::expectingReaderErrors([&] { engine::readPngSize(file); });
    return 0;
}
