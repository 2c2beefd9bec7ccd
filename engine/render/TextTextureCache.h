#pragma once
// Rendered strings by text and style, least recently used first out: a number that changes every
// frame costs no new texture when a value repeats, and the cache never grows past its capacity.

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

class TextTextureCache {
public:
    using Make = std::function<std::shared_ptr<const Texture>(const std::string&, const TextStyle&)>;

    explicit TextTextureCache(size_t capacity = 256) : capacity_(capacity == 0 ? 1 : capacity) {}

    // The cached texture, or a new one from `make` (which may return null: nothing is cached then).
    std::shared_ptr<const Texture> get(const std::string& text, const TextStyle& style, const Make& make);

    size_t size() const { return order_.size(); }
    size_t capacity() const { return capacity_; }
    // Textures made since the start (cache misses that produced one).
    size_t made() const { return made_; }
    void clear();

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const Texture> texture;
    };
    size_t capacity_;
    size_t made_ = 0;
    std::string key_;        // reused so a hit allocates nothing
    std::list<Entry> order_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace engine
