// The JSON reader every data file goes through: any bytes give a value or a LoadError, and what it
// reads writes out and reads back the same.
#include "engine/resources/Json.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::expectingReaderErrors([&] {
        engine::Value v = engine::parseJson(fuzzing::asText(data, size), "fuzz.json");
        std::string text = engine::toJson(v, 0);
        engine::Value again = engine::parseJson(text, "again.json");
        if (engine::toJson(again, 0) != text)
            __builtin_trap(); // what was written does not read back
    });
    return 0;
}
