#pragma once
// The table store. Every table ships read-only as the text resource "xml/<name>"; a table read
// through GetXml also gets a persistent copy, "<data dir>/<name>.xml", made from the packaged table
// the first time and the table of record from then on. Every read parses the file anew and every write
// saves at once; nothing is cached.
//
//   auto rows = XmlManager::GetXml(world, "LevelLock", "/Infos/Info");
//   XmlManager::SetXml(world, "LevelLock", "/Infos/Info", 2, "unLock", "1");
//
// A missing packaged table, malformed packaged XML or a bad path throws (XmlError, ResourceError or
// pugi::xpath_exception); the store does not catch it. Trouble with the persistent copy is handled
// here instead, so the player never loses the table:
//   - the copy is replaced atomically (IOUntility::CreateFile): a crash or a full disk mid-write
//     leaves the old table;
//   - a copy that no longer parses is kept beside it as "<name>.xml.damaged" (".damaged.1", ... when
//     taken), logged, and made again from the packaged table;
//   - a write before any read makes the copy from the packaged table first;
//   - a data directory that cannot be written is a logged error naming the path: reads then return
//     the packaged rows and writes are lost, but the game goes on.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/data/XmlNodeList.h"

namespace engine {
class World;
}

namespace game {

class XmlManager {
public:
    XmlManager() = delete;

    // The rows `nodePath` selects (from the document element) of the table's persistent copy.
    static XmlNodeList GetXml(engine::World& world, const std::string& name, const std::string& nodePath);
    // The packaged table itself; the persistent copy is neither read nor made.
    static std::unique_ptr<pugi::xml_document> GetXmlDoc(engine::World& world, const std::string& name);
    // The rows `nodePath` selects of the packaged table: how the read-only tables (hero, bosses, tips)
    // are read, fresh every time.
    static XmlNodeList GetPackagedXml(engine::World& world, const std::string& name,
                                      const std::string& nodePath);

    // Sets `keyName` to `keyValue` in every selected row whose `idName` text is the decimal text of
    // `id` (a plain text comparison: "01" is not 1), then saves, whether a row matched or not.
    static void SetXml(engine::World& world, const std::string& name, const std::string& nodePath,
                       const std::string& idName, int id, const std::string& keyName,
                       const std::string& keyValue);
    // The same, keyed by "id".
    static void SetXml(engine::World& world, const std::string& name, const std::string& nodePath, int id,
                       const std::string& keyName, const std::string& keyValue);
    // Sets the attribute in every selected row.
    static void SetXml(engine::World& world, const std::string& name, const std::string& nodePath,
                       const std::string& keyName, const std::string& keyValue);

    // "<data dir>/<name>.xml".
    static std::string CopyPath(engine::World& world, const std::string& name);

private:
    struct Copy {
        std::shared_ptr<pugi::xml_document> document;
        bool fromPackage = false; // made from the packaged table: not on disk yet
        bool writable = true;     // false when a damaged copy could not be set aside
    };

    static Copy openCopy(engine::World& world, const std::string& name);
    static void parsePackaged(engine::World& world, pugi::xml_document& document, const std::string& name);
    static void parseText(pugi::xml_document& document, const std::string& text, const std::string& source);
    static std::vector<pugi::xml_node> select(const pugi::xml_document& document,
                                              const std::string& nodePath);
    static bool save(engine::World& world, pugi::xml_document& document, const std::string& file);
    static bool setAside(engine::World& world, const std::string& file);
    static void write(engine::World& world, const std::string& name, const std::string& nodePath,
                      const std::string* idName, int id, const std::string& keyName,
                      const std::string& keyValue);
};

} // namespace game
