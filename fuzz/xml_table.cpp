// The XML tables: a packaged table read the way the read-only tables are (rows by path, every kind
// of value), and a persistent copy in the player's data folder read and written the way the level
// table is (a damaged copy is set aside and made again from the package).
#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "game/data/LevelData.h"
#include "game/data/XmlError.h"
#include "game/data/XmlManager.h"
#include "game/data/XmlValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool copied = [] {
        std::error_code ec;
        fuzzing::fs::create_directories(fuzzing::resources() / "xml", ec);
        fuzzing::fs::copy_file(fuzzing::shippedResources() / "xml" / "LevelLock.xml",
                               fuzzing::resources() / "xml" / "LevelLock.xml",
                               fuzzing::fs::copy_options::overwrite_existing, ec);
        return true;
    }();
    (void)copied;
    std::string_view bytes = fuzzing::asText(data, size);
    std::error_code ec;
    fuzzing::fs::remove_all(fuzzing::dataDir(), ec);
    fuzzing::fs::create_directories(fuzzing::dataDir(), ec);
    fuzzing::writeFile(fuzzing::resources() / "xml" / "Fuzz.xml", bytes);
    fuzzing::writeFile(fuzzing::dataDir() / "LevelLock.xml", bytes);
    // Every read opens the files anew, so one world serves every case.
    static std::unique_ptr<engine::World> world = fuzzing::makeWorld();
    world->resources().setRoot(fuzzing::resources()); // forgets the last case's packaged table
    auto tolerate = [](auto&& f) {
        try {
            fuzzing::expectingReaderErrors(f);
        } catch (const game::XmlError&) {
        }
    };
    tolerate([&] {
        for (const pugi::xml_node& row : game::XmlManager::GetPackagedXml(*world, "Fuzz", "/Infos/Info")) {
            for (const char* a : {"id", "name", "hp", "mp", "speed", "lock", "score"}) {
                tolerate([&] { game::XmlValue::Text(row, a); });
                tolerate([&] { game::XmlValue::Int(row, a); });
                tolerate([&] { game::XmlValue::Float(row, a); });
                tolerate([&] { game::XmlValue::Flag(row, a); });
            }
        }
    });
    tolerate([&] { game::LevelData::LoadAll(*world); });
    tolerate([&] { game::XmlManager::SetXml(*world, "LevelLock", "/Infos/Info", 1, "lock", "0"); });
    tolerate([&] { game::LevelData::LoadAll(*world); });
    return 0;
}
