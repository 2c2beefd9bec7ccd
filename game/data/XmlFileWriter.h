#pragma once
// The one way the game writes an XML document to a file of its own (the settings file, a table's
// persistent copy): UTF-8 markup indented by two spaces, as pugixml lays it out, written atomically
// (IOUntility::CreateFile: the folder made if needed, a temporary file of its own, flushed, renamed),
// so a kill or a full disk mid-write leaves the old file whole.
//
//   if (!XmlFileWriter::Save(world, document, file, "the settings file", "the change is not saved"))
//       return false; // logged: "the settings file <file> could not be written; the change is not saved:
//       <why>"

#include <string>

#include <pugixml.hpp>

namespace engine {
class World;
} // namespace engine

namespace game {

class XmlFileWriter {
public:
    XmlFileWriter() = delete;

    // Writes `document` to `file`. False, with one error "<what> <file> could not be written; <lost>:
    // <why>", when it could not be; the file on disk is then as it was.
    static bool Save(engine::World& world, const pugi::xml_document& document, const std::string& file,
                     const std::string& what, const std::string& lost);
};

} // namespace game
