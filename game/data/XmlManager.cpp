/*
 * Reads and changes XML tables that exist twice, as a packaged text resource and as a copy in the
 * data directory. GetXml and saveChanges both try for the lock first, then let openCopy choose
 * between the copy, the packaged table and a table rebuilt from it, and save after that. SetXml
 * edits no document itself: write turns the call into a PendingTableWrites::Change, and
 * saveChanges applies such changes under the lock. GetXml lays the changes still waiting over the
 * document before it selects rows. The class holds no state, so what one call leaves for the next
 * is on disk or in PendingTableWrites.
 */
#include "game/data/XmlManager.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/World.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/FileSystem.h"
#include "engine/resources/Resources.h"
#include "game/data/IOUntility.h"
#include "game/data/LevelTableShape.h"
#include "game/data/XmlError.h"
#include "game/data/XmlFileWriter.h"

namespace fs = std::filesystem;

namespace game {

// By default pugixml drops the XML declaration; keeping it as a node lets save find it and correct
// its encoding.
static constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration;

std::string XmlManager::CopyPath(engine::World& world, const std::string& name) {
    return world.platform().dataDir().string() + "/" + name + ".xml";
}

// When parsing fails, pugixml leaves the nodes it read before the error in the document. openCopy
// relies on this to salvage a damaged copy, so the document must not be cleared before the throw.
void XmlManager::parseText(pugi::xml_document& document, const std::string& text, const std::string& source) {
    pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
    if (!result)
        throw XmlError("malformed XML in " + source + " at offset " + std::to_string(result.offset) + ": " +
                       result.description());
}

void XmlManager::parsePackaged(engine::World& world, pugi::xml_document& document, const std::string& name) {
    std::string path = "xml/" + name;
    auto asset = world.resources().require<engine::TextAsset>(path);
    if (!asset)
        throw XmlError("the table " + path + " is not a text resource");
    parseText(document, asset->text(), path);
}

// A relative path starts at the document element, an absolute one such as "/Infos/Info" at the
// root. Results that are attributes have no node() and are left out.
std::vector<pugi::xml_node> XmlManager::select(const pugi::xml_document& document,
                                               const std::string& nodePath) {
    pugi::xpath_node_set found = document.document_element().select_nodes(nodePath.c_str());
    // XPath may return its results unsorted, while XmlNodeList promises document order.
    found.sort();
    std::vector<pugi::xml_node> nodes;
    nodes.reserve(found.size());
    for (const pugi::xpath_node& n : found)
        if (n.node())
            nodes.push_back(n.node());
    return nodes;
}

bool XmlManager::save(engine::World& world, pugi::xml_document& document, const std::string& file) {
    // The copy is always UTF-8; a declaration that says otherwise would lie about it.
    pugi::xml_node declaration = document.first_child();
    if (declaration.type() == pugi::node_declaration && declaration.attribute("encoding"))
        declaration.attribute("encoding").set_value("utf-8");
    return XmlFileWriter::Save(world, document, file, "the table copy", "progress is not saved");
}

// Takes the first free name, so earlier damaged copies are never overwritten: with ".damaged" and
// ".damaged.1" present, the loop stops at ".damaged.2". After a false result the damaged file is
// still in place and must not be saved over.
bool XmlManager::setAside(engine::World& world, const std::string& file) {
    std::string kept = file + ".damaged";
    for (int n = 1; IOUntility::isFileExists(kept); ++n)
        kept = file + ".damaged." + std::to_string(n);
    std::error_code ec;
    fs::rename(file, kept, ec);
    if (ec) {
        world.log().error("the damaged table copy ", file, " could not be set aside as ", kept, ": ",
                          ec.message());
        return false;
    }
    world.log().error("the table copy ", file, " was damaged; it is kept as ", kept,
                      " and the table starts again from the packaged one");
    return true;
}

// There are three outcomes: a lock, null with `busy` true when another game holds it, or null with
// `busy` false after a logged error. A caller that can try again later has to look at `busy`, as
// saveChanges does.
std::unique_ptr<engine::FileLock> XmlManager::lockCopy(engine::World& world, const std::string& name,
                                                       std::chrono::milliseconds wait, bool& busy) {
    busy = false;
    std::string file = CopyPath(world, name);
    try {
        // The lock file lies in the data directory, so the folder must exist before the lock is
        // tried.
        IOUntility::CreateFolder(world.platform().dataDir().string());
    } catch (const std::exception& e) {
        world.log().error("the table copy ", file, " cannot be kept: ", e.what());
        return nullptr;
    }
    auto lock = std::make_unique<engine::FileLock>(file + ".lock", wait);
    if (!lock->locked()) {
        busy = lock->busy();
        if (!busy)
            world.log().error("the table copy ", file, " cannot be guarded: ", lock->error());
        return nullptr;
    }
    if (lock->unsupported()) {
        world.log().warn("the table copy ", file,
                         " is saved without guarding it from a second game: ", lock->error());
        // Returns before the cleanup below: without a working lock, a temporary file may belong to
        // a write another game is doing right now.
        return lock;
    }
    // Under the lock no other write of the copy runs: what temporary files remain are from killed ones.
    engine::removeStaleTemporaries(file);
    return lock;
}

std::string XmlManager::readCopy(const std::string& file, bool& whole) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw engine::ResourceError("cannot read " + file);
    // Read in pieces up to one byte past the limit, so a small table is not read into a buffer of the
    // whole limit first.
    std::string text;
    char piece[16 * 1024];
    while (text.size() <= kMaxCopyBytes) {
        in.read(piece, sizeof piece);
        text.append(piece, static_cast<size_t>(in.gcount()));
        // The last read usually comes up short and sets the fail state, so its bytes are appended
        // before this test.
        if (!in)
            break;
    }
    if (in.bad())
        throw engine::ResourceError("cannot read " + file);
    // A file of exactly 1048576 bytes fills 64 pieces, and the 65th read adds nothing, so it is
    // whole. One byte more makes this false, and the text is cut back to the limit.
    whole = text.size() <= kMaxCopyBytes;
    if (!whole)
        text.resize(kMaxCopyBytes);
    return text;
}

// The packaged table is parsed only after the copy has failed the shape check, so a sound copy
// costs a single parse.
std::string XmlManager::damage(engine::World& world, const std::string& name, pugi::xml_document& document,
                               const std::string& text, const std::string& file) {
    try {
        parseText(document, text, file);
    } catch (const XmlError& e) {
        return e.what();
    }
    if (!LevelTableShape::AppliesTo(name))
        return "";
    std::string wrong = LevelTableShape::Check(document);
    if (wrong.empty())
        return "";
    // Only a shape the packaged table itself has is asked of the copy.
    pugi::xml_document packaged;
    parsePackaged(world, packaged, name);
    if (!LevelTableShape::Check(packaged).empty())
        return "";
    return "the table copy " + file + " is not a level table: " + wrong;
}

// `fromPackage` tells the caller that the document is not on disk yet, `writable` whether it may
// be put there. An exception from the packaged table passes through, since there is nothing left
// to fall back on.
XmlManager::Copy XmlManager::openCopy(engine::World& world, const std::string& name, bool locked) {
    std::string file = CopyPath(world, name);
    Copy copy;
    copy.document = std::make_shared<pugi::xml_document>();
    copy.writable = locked;
    if (!IOUntility::isFileExists(file)) {
        parsePackaged(world, *copy.document, name);
        copy.fromPackage = true;
        return copy;
    }
    std::string wrong;
    try {
        bool whole = true;
        std::string text = readCopy(file, whole);
        // Runs on a cut-off text too, because it also fills the document that Salvage reads from.
        wrong = damage(world, name, *copy.document, text, file);
        // Too large to be a table; what its start still says is salvaged below.
        if (!whole)
            wrong = "the table copy " + file + " is larger than the " + std::to_string(kMaxCopyBytes) +
                    " bytes a table may have";
    } catch (const engine::ResourceError& e) {
        // The file could not be read, so the document is still empty and the rebuilt table has
        // nothing to take over from it.
        wrong = e.what();
    }
    if (wrong.empty())
        return copy;
    world.log().error(wrong);
    // What can still be read of the damaged copy goes into the table made again from the packaged one.
    auto rebuilt = std::make_shared<pugi::xml_document>();
    // Parsed before the damaged file is moved: if the packaged table throws, the copy is still
    // where it was.
    parsePackaged(world, *rebuilt, name);
    if (LevelTableShape::AppliesTo(name)) {
        if (int kept = LevelTableShape::Salvage(*copy.document, *rebuilt))
            world.log().info("the table copy ", file, ": ", kept,
                             " unlocks and grades read from the damaged copy are kept");
    }
    // Only now may the damaged document go, as Salvage above reads from it.
    copy.document = std::move(rebuilt);
    copy.fromPackage = true;
    if (!locked)
        world.log().error("the damaged table copy ", file,
                          " is left as it is until the next game can lock it");
    else
        copy.writable = setAside(world, file);
    return copy;
}

// The lock, when it was free, is held until the rows are returned. A failed save changes nothing
// for the caller, who still gets the rows from memory.
XmlNodeList XmlManager::GetXml(engine::World& world, const std::string& name, const std::string& nodePath) {
    // Never waits: while another game writes, the copy as it stands is read (and not repaired).
    bool busy = false;
    auto lock = lockCopy(world, name, std::chrono::milliseconds(0), busy);
    Copy copy = openCopy(world, name, lock != nullptr);
    // Only a table just made from the package is saved. Without the lock `writable` is false, so a
    // read never writes while another game may be writing.
    if (copy.fromPackage && copy.writable)
        save(world, *copy.document, CopyPath(world, name));
    // What this game changed and could not save yet is part of the table it reads.
    if (auto* pending = PendingTableWrites::find(world))
        for (const PendingTableWrites::Change* change : pending->waiting(name))
            apply(*copy.document, *change);
    // Selected after the waiting changes are applied, so a path that filters on a changed
    // attribute sees its new value.
    auto nodes = select(*copy.document, nodePath);
    return XmlNodeList(std::move(copy.document), std::move(nodes));
}

std::unique_ptr<pugi::xml_document> XmlManager::GetXmlDoc(engine::World& world, const std::string& name) {
    auto document = std::make_unique<pugi::xml_document>();
    parsePackaged(world, *document, name);
    return document;
}

XmlNodeList XmlManager::GetPackagedXml(engine::World& world, const std::string& name,
                                       const std::string& nodePath) {
    auto document = std::make_shared<pugi::xml_document>();
    parsePackaged(world, *document, name);
    auto nodes = select(*document, nodePath);
    return XmlNodeList(std::move(document), std::move(nodes));
}

std::optional<XmlNodeList> XmlManager::GetDecorationXml(engine::World& world, const std::string& name,
                                                        const std::string& nodePath,
                                                        const std::string& instead) {
    // A path that is valid but selects nothing is no failure: it gives an empty list and no
    // warning.
    try {
        return GetPackagedXml(world, name, nodePath);
    } catch (const std::exception& e) {
        world.log().warn("the table xml/", name, " cannot be read (", e.what(), "): ", instead);
        return std::nullopt;
    }
}

void XmlManager::apply(pugi::xml_document& document, const PendingTableWrites::Change& change) {
    // The id as an integer prints: no leading zeros, a minus sign only when negative.
    const std::string idText = std::to_string(change.id);
    // Every row is processed before anything is saved.
    for (pugi::xml_node row : select(document, change.nodePath)) {
        // A row without the id attribute reads as empty text, which equals no number, so it is
        // skipped. Without an `idName` each selected row is changed.
        if (change.idName && idText != row.attribute(change.idName->c_str()).value())
            continue;
        pugi::xml_attribute attribute = row.attribute(change.key.c_str());
        if (!attribute)
            attribute = row.append_attribute(change.key.c_str());
        attribute.set_value(change.value.c_str());
    }
}

XmlManager::Flush XmlManager::saveChanges(engine::World& world, const std::string& name,
                                          const std::vector<PendingTableWrites::Change>& changes,
                                          std::chrono::milliseconds wait) {
    std::string file = CopyPath(world, name);
    // Logs one line for each change, so the log names exactly what was lost, and gives the Failed
    // result to return.
    auto lost = [&](const std::string& why) {
        for (const PendingTableWrites::Change& c : changes)
            world.log().error("the table copy ", file, " ", why, "; ", c.describe(), " is not saved");
        return Flush::Failed;
    };
    // Held for the whole read-modify-write, so a second game's write in between is not lost.
    bool busy = false;
    auto lock = lockCopy(world, name, wait, busy);
    // Tested before the null lock, since both cases have one. Nothing has been opened or logged
    // yet, so the same changes can be handed in again.
    if (busy)
        return Flush::Busy;
    if (!lock)
        return lost("cannot be kept");
    // Passing true is right only because the lock is held here; it lets openCopy set a damaged
    // copy aside.
    Copy copy = openCopy(world, name, true);
    if (!copy.writable)
        return lost("cannot be replaced");
    // Order matters: of two changes to the same attribute of a row, the later one stays.
    for (const PendingTableWrites::Change& c : changes)
        apply(*copy.document, c);
    if (!save(world, *copy.document, file))
        return lost("could not be written");
    return Flush::Saved;
}

// A null `idName` means every selected row, and `id` is then ignored. The name is copied into the
// change, so the pointer need only last for this call.
void XmlManager::write(engine::World& world, const std::string& name, const std::string& nodePath,
                       const std::string* idName, int id, const std::string& keyName,
                       const std::string& keyValue) {
    PendingTableWrites::Change change;
    change.table = name;
    change.nodePath = nodePath;
    if (idName)
        change.idName = *idName;
    change.id = id;
    change.key = keyName;
    change.value = keyValue;
    // Saved now when the lock is free, else kept and saved later: a frame never waits for it.
    PendingTableWrites::of(world).add(std::move(change));
}

void XmlManager::SetXml(engine::World& world, const std::string& name, const std::string& nodePath,
                        const std::string& idName, int id, const std::string& keyName,
                        const std::string& keyValue) {
    write(world, name, nodePath, &idName, id, keyName, keyValue);
}

void XmlManager::SetXml(engine::World& world, const std::string& name, const std::string& nodePath, int id,
                        const std::string& keyName, const std::string& keyValue) {
    const std::string idName = "id";
    write(world, name, nodePath, &idName, id, keyName, keyValue);
}

void XmlManager::SetXml(engine::World& world, const std::string& name, const std::string& nodePath,
                        const std::string& keyName, const std::string& keyValue) {
    write(world, name, nodePath, nullptr, 0, keyName, keyValue);
}

} // namespace game
