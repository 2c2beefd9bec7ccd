/*
 * Loads and saves text rows in one XML file under a lock shared with other running games. Read and
 * Write both take the lock through lockFile and get the rows from load, which returns none for a
 * missing or damaged file. Write lays its changes over those rows, builds a new document and gives
 * it to XmlFileWriter::Save. Without the lock Read still loads but leaves a damaged file where it
 * is, while Write gives up.
 */
#include "game/data/SettingsFile.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include <pugixml.hpp>

#include "engine/core/World.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/FileSystem.h"
#include "engine/resources/Resources.h"
#include "game/data/IOUntility.h"
#include "game/data/XmlFileWriter.h"

namespace fs = std::filesystem;

namespace game {

namespace {

constexpr const char* kRoot = "Settings";
constexpr const char* kRow = "Setting";

// Why the text is not a settings file; empty when it is one.
std::string damage(const std::string& text, pugi::xml_document& document) {
    pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result)
        return std::string("malformed XML at offset ") + std::to_string(result.offset) + ": " +
               result.description();
    // Well-formed XML with another root counts as damage too; otherwise it would pass as a
    // settings file, and the next Write would replace it without keeping a copy.
    if (std::string(document.document_element().name()) != kRoot)
        return std::string("its root is not <") + kRoot + ">";
    return "";
}

void setAside(engine::World& world, const std::string& file, const std::string& why) {
    std::string kept = file + ".damaged";
    // Looks for the first free name, because a rename can replace an existing file and an earlier
    // damaged copy would be lost.
    for (int n = 1; IOUntility::isFileExists(kept); ++n)
        kept = file + ".damaged." + std::to_string(n);
    std::error_code ec;
    // With an error code the rename does not throw, so a failure is only logged and the caller
    // goes on with no rows.
    fs::rename(file, kept, ec);
    if (ec)
        world.log().warn("the settings file ", file, " is damaged (", why,
                         "); the game plays on its defaults, and it could not be set aside: ", ec.message());
    else
        world.log().warn("the settings file ", file, " is damaged (", why,
                         "); the game plays on its defaults and keeps the damaged file as ", kept);
}

// Returns the held lock, or null once the reason is logged. The caller keeps the pointer for as
// long as it works on the file.
std::unique_ptr<engine::FileLock> lockFile(engine::World& world, const std::string& file,
                                           std::chrono::milliseconds wait) {
    try {
        // The lock file lies in the data folder, so the folder has to exist before the lock is
        // tried.
        IOUntility::CreateFolder(world.platform().dataDir().string());
    } catch (const std::exception& e) {
        world.log().error("the settings file ", file, " cannot be kept: ", e.what());
        return nullptr;
    }
    auto lock = std::make_unique<engine::FileLock>(file + ".lock", wait);
    if (!lock->locked()) {
        world.log().error("the settings file ", file, " is not saved this time: ", lock->error());
        return nullptr;
    }
    // Under the lock no other write runs: what temporary files remain are from killed ones.
    if (!lock->unsupported())
        engine::removeStaleTemporaries(file);
    return lock;
}

} // namespace

std::string SettingsFile::Path(engine::World& world) {
    return (world.platform().dataDir() / "settings.xml").string();
}

SettingsFile::Values SettingsFile::load(engine::World& world, bool locked) {
    const std::string file = Path(world);
    Values values;
    if (!IOUntility::isFileExists(file))
        return values;
    pugi::xml_document document;
    std::string why;
    try {
        why = damage(engine::readTextFile(file, kMaxBytes), document);
    } catch (const engine::ResourceError& e) {
        // A file that cannot be read, or is refused by readTextFile, goes the same way as
        // malformed XML: under the lock it is set aside too.
        why = e.what();
    }
    if (!why.empty()) {
        // Renamed only under the lock: without it another game may be replacing the file right
        // now, and its good new file could be the one moved away.
        if (locked)
            setAside(world, file, why);
        else
            world.log().warn("the settings file ", file, " is damaged (", why,
                             "); the game plays on its defaults");
        return values;
    }
    // A row without a key is skipped, a missing value reads as an empty text, and of two rows with
    // the same key the later one wins.
    for (pugi::xml_node row : document.document_element().children(kRow)) {
        std::string key = row.attribute("key").value();
        if (!key.empty())
            values[key] = row.attribute("value").value();
    }
    return values;
}

SettingsFile::Values SettingsFile::Read(engine::World& world) {
    auto lock = lockFile(world, Path(world), kLockWait);
    // A null lock does not stop the read; it only tells load not to move the file.
    return load(world, lock != nullptr);
}

bool SettingsFile::Write(engine::World& world, const Values& changes) {
    const std::string file = Path(world);
    // Held for the whole read-modify-write, so a second game's write in between is not lost.
    auto lock = lockFile(world, file, kLockWait);
    if (!lock)
        return false;
    // Reading first keeps the rows that are not being changed: with a=1 and b=2 on disk, a change
    // of b to 3 writes a=1 and b=3. After a damaged file the new one holds just the changes.
    Values values = load(world, true);
    for (const auto& [key, value] : changes)
        values[key] = value;
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(kRoot);
    // The map is sorted, so rows are written in key order whatever order they had in the old file.
    for (const auto& [key, value] : values) {
        pugi::xml_node row = root.append_child(kRow);
        row.append_attribute("key") = key.c_str();
        row.append_attribute("value") = value.c_str();
    }
    return XmlFileWriter::Save(world, document, file, "the settings file", "the change is not saved");
}

} // namespace game
