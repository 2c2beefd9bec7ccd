#pragma once
// What the table store throws for a table it cannot use: malformed XML, a number that does not parse,
// a required attribute that is missing. Nothing in the store catches it; the operation that asked
// stops and the engine logs the message.

#include <stdexcept>

namespace game {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace game
