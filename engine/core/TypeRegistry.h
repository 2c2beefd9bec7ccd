#pragma once
// The component types a world knows, by name and by C++ type.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

std::string demangledName(const std::type_info& type);

class TypeRegistry {
public:
    // Registers T under a name (the name scene data uses). Registering again returns the first entry.
    template <class T> const TypeInfo& add(std::string name) {
        if (const TypeInfo* existing = find(typeid(T)))
            return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        if constexpr (std::is_base_of_v<Component, T>) {
            // A hook T or a base below Component declares makes &T::hook a member of that class.
            info->fixedUpdates = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
            info->updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
            info->lateUpdates = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (requires(TypeBuilder<T> & b) { T::reflect(b); }) {
            TypeBuilder<T> builder(*info);
            T::reflect(builder);
        }
        types_.push_back(std::move(info));
        return *types_.back();
    }
    // The entry of T, registered on first use under its C++ name when nobody registered it.
    template <class T> const TypeInfo& get() {
        if (const TypeInfo* existing = find(typeid(T)))
            return *existing;
        return add<T>(demangledName(typeid(T)));
    }
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

} // namespace engine
