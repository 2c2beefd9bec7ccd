/*
 * Turns C++ types into bare class names and looks registered types up by scanning the list in
 * registration order, returning null when nothing matches.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string demangledName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : type.name();
    // __cxa_demangle allocates with malloc, so the text is freed here once copied; free accepts
    // the null of a failed call.
    std::free(raw);
    // Scene data uses the bare class name.
    if (auto pos = name.rfind("::"); pos != std::string::npos)
        name = name.substr(pos + 2);
    return name;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name)
            return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    for (auto& t : types_)
        if (t->type == type)
            return t.get();
    return nullptr;
}

} // namespace engine
