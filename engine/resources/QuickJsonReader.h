#pragma once
// The quick way through parseJson: reads well-formed JSON text straight into engine values, in one
// pass with no token copies (the general reader took about 95 instructions a byte, half of a
// fight's load). It gives up, with no reason, at anything it does not take: malformed text, a
// number out of range, nesting past the depth limit, a byte order mark. parseJson then reads the
// text again with the general reader, which names the fault; so a good file reads the same either
// way, and a bad one gets the general reader's message.
//
// Values are those the general reader gives: objects keep their written order (a repeated key
// too), integers within the 64-bit signed range are integers, a non-negative one beyond it is the
// nearest double, any other number is a double correctly rounded from its text; strings are
// checked to be UTF-8 and their escapes (surrogate pairs included) decoded.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

class QuickJsonReader {
public:
    QuickJsonReader(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

    // The document, or nothing when the text is not one it takes (see above). Nothing recurses:
    // open containers are kept in a list, so the depth limit is the only limit.
    std::optional<Value> read();

private:
    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    void skipSpace();
    bool literal(std::string_view word);
    // A string, from its opening quote.
    bool string(std::string& out);
    bool escape(std::string& out);
    bool hex4(unsigned& out);
    bool utf8(std::string& out);
    // An object's key and its colon, from the key's opening quote.
    bool key(std::string& out);
    bool number(Value& out);

    std::string_view text_;
    int maxDepth_;
    size_t at_ = 0;
};

} // namespace engine
