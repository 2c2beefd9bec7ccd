/*
 * Fixes which texts XmlValue accepts as numbers and flags, and what it does with the rest. Parsing
 * is strict: the whole text must be the number, and anything else throws XmlError instead of
 * giving a partial value. Attribute readers add the rule for an absent attribute, which is an
 * error for numbers but false or empty for flags and text. The last test repeats some number
 * checks under a decimal-comma locale, which CommaLocale sets up and takes down.
 */
#include <clocale>
#include <locale>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "game/data/XmlError.h"
#include "game/data/XmlValue.h"

using game::XmlError;
using game::XmlValue;

namespace {

TEST(XmlValueTest, IntegersAreAMinusSignAndDigits) {
    EXPECT_EQ(XmlValue::ParseInt("0"), 0);
    EXPECT_EQ(XmlValue::ParseInt("2006"), 2006);
    EXPECT_EQ(XmlValue::ParseInt("-15"), -15);
    // Leading zeros do not switch to octal.
    EXPECT_EQ(XmlValue::ParseInt("007"), 7);
    // The last text is well formed but does not fit a 32-bit int, so overflow is an error and not
    // a wrapped value.
    for (const char* bad : {"", "-", "+1", " 1", "1 ", "1.0", "1e3", "abc", "12a", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(XmlValue::ParseInt(bad), XmlError);
    }
}

TEST(XmlValueTest, DecimalsUseAFullStop) {
    EXPECT_FLOAT_EQ(XmlValue::ParseFloat("0.75"), 0.75f);
    EXPECT_FLOAT_EQ(XmlValue::ParseFloat("-2.1"), -2.1f);
    EXPECT_FLOAT_EQ(XmlValue::ParseFloat("3"), 3.0f);
    EXPECT_FLOAT_EQ(XmlValue::ParseFloat(".5"), 0.5f);
    // "nan" and "inf" are refused although the C library's own parsers take them, and "1e99"
    // because it is beyond the range of a float.
    for (const char* bad : {"", "0,75", "1.5x", " 1.5", "nan", "inf", "1e99", "one"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(XmlValue::ParseFloat(bad), XmlError);
    }
}

TEST(XmlValueTest, AttributesReadByForm) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<Info hp="500" dis="1.25" on="1" off="true"/>)"));
    pugi::xml_node row = document.first_child();

    EXPECT_EQ(XmlValue::Int(row, "hp"), 500);
    EXPECT_FLOAT_EQ(XmlValue::Float(row, "dis"), 1.25f);
    EXPECT_TRUE(XmlValue::Flag(row, "on"));
    // Only "1" is seen to count as set: "true" reads as false, without an error.
    EXPECT_FALSE(XmlValue::Flag(row, "off"));
    EXPECT_FALSE(XmlValue::Flag(row, "missing"));
    EXPECT_EQ(XmlValue::Text(row, "missing"), "");
    // A missing number is an error that names the attribute.
    try {
        XmlValue::Int(row, "mp");
        // Reached only if nothing was thrown. FAIL returns from the test and throws no XmlError,
        // so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const XmlError& e) {
        EXPECT_NE(std::string(e.what()).find("\"mp\""), std::string::npos) << e.what();
    }
    EXPECT_THROW(XmlValue::Float(row, "missing"), XmlError);
}

// A decimal comma for the C++ global locale, for machines without a comma-decimal system locale.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Puts a comma-decimal locale in force for the C library and the C++ streams, and the old one back.
class CommaLocale {
public:
    CommaLocale() : savedGlobal_(std::locale()) {
        // Copied into a string at once, because the next setlocale call may overwrite the buffer
        // this returns.
        savedC_ = std::setlocale(LC_ALL, nullptr);
        // setlocale returns null for a locale that is not installed and changes nothing, so the
        // first installed name wins and system_ stays empty if there is none.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                system_ = name;
                break;
            }
        }
        // The std::locale owns the new facet and deletes it. A locale with a custom facet has no
        // name, so making it global leaves the C locale chosen above in place.
        std::locale::global(std::locale(std::locale(), new CommaDecimal));
    }
    // Restoring a named global locale also sets the C locale, so the saved C locale is put back
    // last.
    ~CommaLocale() {
        std::locale::global(savedGlobal_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    const std::string& system() const { return system_; }

private:
    std::locale savedGlobal_;
    std::string savedC_;
    std::string system_;
};

TEST(XmlValueTest, NumbersReadTheSameUnderADecimalCommaLocale) {
    CommaLocale comma;
    if (comma.system().empty())
        std::cout
            << "[ note ] no comma-decimal system locale installed; the C++ global locale alone has one\n";
    // The locale really is in force: a stream made now writes a comma.
    std::ostringstream probe;
    // A stream takes the global locale when it is constructed, so the probe must be made after
    // CommaLocale.
    probe << 0.5;
    ASSERT_EQ(probe.str(), "0,5");

    // A parser that followed the C locale could stop at the full stop and give 0 here.
    EXPECT_FLOAT_EQ(XmlValue::ParseFloat("0.75"), 0.75f);
    EXPECT_FLOAT_EQ(XmlValue::ParseFloat("-2.1"), -2.1f);
    EXPECT_THROW(XmlValue::ParseFloat("0,75"), XmlError);
    EXPECT_EQ(XmlValue::ParseInt("1500"), 1500);
}

} // namespace
