#include "engine/render/TextTextureCache.h"

namespace engine {

namespace {
// Room kept for each key: a font's file name, a size, an outline and a short text fit.
constexpr size_t kKeyRoom = 64;
} // namespace

TextTextureCache::TextTextureCache(size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {
    index_.reserve(capacity_);
    key_.reserve(kKeyRoom);
    spareNodes_.reserve(capacity_);
    for (size_t i = 0; i < capacity_; ++i) {
        spare_.emplace_back();
        spare_.back().key.reserve(kKeyRoom);
        // An index node made now and kept aside for the entry that will use it.
        auto made = index_.emplace(std::to_string(i), spare_.begin());
        spareNodes_.push_back(index_.extract(made.first));
        spareNodes_.back().key().reserve(kKeyRoom);
    }
}

void TextTextureCache::place(const std::shared_ptr<const Texture>& texture) {
    Index::node_type node;
    if (!spare_.empty()) {
        order_.splice(order_.begin(), spare_, spare_.begin());
        node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
    } else {
        auto last = std::prev(order_.end());
        node = index_.extract(last->key);
        order_.splice(order_.begin(), order_, last);
    }
    Entry& e = order_.front();
    e.key.assign(key_);
    e.texture = texture;
    node.key().assign(key_);
    node.mapped() = order_.begin();
    index_.insert(std::move(node));
}

std::shared_ptr<const Texture> TextTextureCache::get(const std::string& text, const TextStyle& style,
                                                     const Make& make) {
    key_.clear();
    key_ += style.font;
    key_ += '\x1f';
    key_ += std::to_string(style.size);
    key_ += '\x1f';
    key_ += std::to_string(style.outline);
    key_ += '\x1f';
    key_ += text;
    if (auto it = index_.find(key_); it != index_.end()) {
        order_.splice(order_.begin(), order_, it->second);
        return it->second->texture;
    }
    auto texture = make(text, style);
    if (!texture)
        return nullptr;
    ++made_;
    place(texture);
    return texture;
}

void TextTextureCache::clear() {
    // Every place becomes spare again, its index node with it.
    for (auto& e : order_)
        e.texture.reset();
    while (!order_.empty()) {
        spareNodes_.push_back(index_.extract(order_.front().key));
        spare_.splice(spare_.end(), order_, order_.begin());
    }
}

} // namespace engine
