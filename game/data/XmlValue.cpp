#include "game/data/XmlValue.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "game/data/XmlError.h"

namespace game {

static XmlError badNumber(std::string_view kind, std::string_view text, std::string_view what) {
    // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string at -O2.
    std::string message = "\"";
    message += what;
    message += "\" is not ";
    message += kind;
    message += ": \"";
    message += text;
    message += "\"";
    return XmlError(message);
}

// std::from_chars ignores the locale, so a German or French system still reads "0.5" as a half.
int XmlValue::ParseInt(std::string_view text, std::string_view what) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || p != end)
        throw badNumber("an integer", text, what);
    return value;
}

float XmlValue::ParseFloat(std::string_view text, std::string_view what) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Infinities and NaN would poison every distance and rate they reach; they are not tuning values.
    if (text.empty() || ec != std::errc() || p != end || !std::isfinite(value))
        throw badNumber("a decimal number", text, what);
    return value;
}

std::string_view XmlValue::Text(const pugi::xml_node& row, const char* attribute) {
    return row.attribute(attribute).value();
}

int XmlValue::Int(const pugi::xml_node& row, const char* attribute) {
    return ParseInt(Text(row, attribute), attribute);
}

float XmlValue::Float(const pugi::xml_node& row, const char* attribute) {
    return ParseFloat(Text(row, attribute), attribute);
}

bool XmlValue::Flag(const pugi::xml_node& row, const char* attribute) {
    return Text(row, attribute) == "1";
}

} // namespace game
