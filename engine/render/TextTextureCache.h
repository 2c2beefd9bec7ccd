#pragma once
// Rendered strings by text and style, least recently used first out: a number that changes every
// frame costs no new texture when a value repeats, and the cache never grows past its capacity.
// Its bookkeeping is made whole up front (an entry, an index node and room for a key of ordinary
// length for every place), so a new value costs the renderer's texture and nothing else.

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TextTextureCache {
public:
    using Make = std::function<std::shared_ptr<const Texture>(const std::string&, const TextStyle&)>;

    explicit TextTextureCache(size_t capacity = 256);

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
    using Index = std::unordered_map<std::string, std::list<Entry>::iterator>;
    // Takes a place for a new entry: a spare one, else the least recently used one's.
    void place(const std::shared_ptr<const Texture>& texture);

    std::string key_;        // reused so a hit allocates nothing
    std::list<Entry> order_; // most recently used first
    std::list<Entry> spare_; // places not used yet
    Index index_;
    std::vector<Index::node_type> spareNodes_;
};

} // namespace engine
