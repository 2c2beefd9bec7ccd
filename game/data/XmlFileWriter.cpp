/*
 * Lays the document out as text in memory first, hands it to IOUntility::CreateFile in one piece,
 * and turns an exception from there into a logged error and a false result for the caller.
 */
#include "game/data/XmlFileWriter.h"

#include <sstream>

#include "engine/core/World.h"
#include "game/data/IOUntility.h"

namespace game {

bool XmlFileWriter::Save(engine::World& world, const pugi::xml_document& document, const std::string& file,
                         const std::string& what, const std::string& lost) {
    std::ostringstream markup;
    document.save(markup, "  ", pugi::format_default, pugi::encoding_utf8);
    try {
        IOUntility::CreateFile(file, markup.str());
        return true;
    } catch (const std::exception& e) {
        world.log().error(what, " ", file, " could not be written; ", lost, ": ", e.what());
        return false;
    }
}

} // namespace game
