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
//   - the copy is replaced atomically (XmlFileWriter, as the settings file is): a crash or a full
//     disk mid-write leaves the old table;
//   - every write holds an advisory lock ("<name>.xml.lock") for its whole read-modify-write, so two
//     games on one data directory keep both players' progress. Nothing waits for the lock during
//     play: a write that finds it held by another game is kept (PendingTableWrites) and saved when it
//     is free, and reads see it meanwhile; a read that finds it held reads the copy as it stands
//     (every write replaces it whole) and repairs nothing;
//   - a copy that no longer parses, is larger than kMaxCopyBytes, or (for the level table) does not
//     have the table's shape (LevelTableShape), is kept beside it as "<name>.xml.damaged"
//     (".damaged.1", ... when taken), logged, and made again from the packaged table, keeping every
//     unlock and grade still readable (of a copy too large, in its first kMaxCopyBytes);
//   - a copy that is a symbolic link is written through: the file it names is replaced, the link stays;
//   - a write before any read makes the copy from the packaged table first;
//   - a data directory that cannot be written is a logged error naming the path: reads then return
//     the packaged rows and writes are lost, but the game goes on.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/data/PendingTableWrites.h"
#include "game/data/XmlNodeList.h"

namespace engine {
class FileLock;
class World;
} // namespace engine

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

    // The same for a table a screen only decorates with (the loading screen's tips): one that cannot
    // be read (missing, malformed, a bad path) gives nothing and one warning naming it and `instead`,
    // what the screen shows without it. A decoration never stops a screen.
    static std::optional<XmlNodeList> GetDecorationXml(engine::World& world, const std::string& name,
                                                       const std::string& nodePath,
                                                       const std::string& instead);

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

    // How long the game's end waits for another game's write before the changes still waiting
    // are lost: a write holds the lock for milliseconds, so two seconds means the other game is stuck.
    static constexpr std::chrono::milliseconds kLockWait{2000};

private:
    friend class PendingTableWrites;
    enum class Flush { Saved, Busy, Failed };

    struct Copy {
        std::shared_ptr<pugi::xml_document> document;
        bool fromPackage = false; // made from the packaged table: not on disk yet
        bool writable = true;     // false without the lock, or when a damaged copy could not be set aside
    };

    // A level table is a few hundred bytes; a copy beyond 1 MiB is not one, and is not read further.
    static constexpr size_t kMaxCopyBytes = size_t{1} << 20;

    // The copy's lock after at most `wait`, or null when it cannot be had: logged unless another
    // game holds it (`busy` then says so).
    static std::unique_ptr<engine::FileLock> lockCopy(engine::World& world, const std::string& name,
                                                      std::chrono::milliseconds wait, bool& busy);
    // Applies the changes in order to the copy under its lock and saves it. Busy: another game holds
    // the lock (nothing done); Failed: logged with every change, which is lost.
    static Flush saveChanges(engine::World& world, const std::string& name,
                             const std::vector<PendingTableWrites::Change>& changes,
                             std::chrono::milliseconds wait);
    static void apply(pugi::xml_document& document, const PendingTableWrites::Change& change);
    // Parses the copy's text into `document`; what makes it damaged, or empty when it is sound.
    static std::string damage(engine::World& world, const std::string& name, pugi::xml_document& document,
                              const std::string& text, const std::string& file);
    // Without the lock, a damaged copy is neither set aside nor replaced.
    static Copy openCopy(engine::World& world, const std::string& name, bool locked);
    static void parsePackaged(engine::World& world, pugi::xml_document& document, const std::string& name);
    static void parseText(pugi::xml_document& document, const std::string& text, const std::string& source);
    static std::vector<pugi::xml_node> select(const pugi::xml_document& document,
                                              const std::string& nodePath);
    static bool save(engine::World& world, pugi::xml_document& document, const std::string& file);
    static bool setAside(engine::World& world, const std::string& file);
    static void write(engine::World& world, const std::string& name, const std::string& nodePath,
                      const std::string* idName, int id, const std::string& keyName,
                      const std::string& keyValue);
    // The start of the copy's text, at most kMaxCopyBytes; `whole` false when the file goes on.
    static std::string readCopy(const std::string& file, bool& whole);
};

} // namespace game
