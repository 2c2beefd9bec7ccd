#pragma once
// The three text forms of a table attribute:
//   integer  an optional minus sign and decimal digits ("-12"); anything else is an error
//   decimal  a number with a full stop as the decimal point ("0.75"), whatever the process locale
//   flag     "1" is true; any other text, and a missing attribute, is false
// A missing attribute reads as the empty text, so it fails as an integer or decimal.

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace game {

class XmlValue {
public:
    static int ParseInt(std::string_view text, std::string_view what = "value");
    static float ParseFloat(std::string_view text, std::string_view what = "value");

    static std::string_view Text(const pugi::xml_node& row, const char* attribute);
    static int Int(const pugi::xml_node& row, const char* attribute);
    static float Float(const pugi::xml_node& row, const char* attribute);
    static bool Flag(const pugi::xml_node& row, const char* attribute);
};

} // namespace game
