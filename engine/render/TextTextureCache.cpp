#include "engine/render/TextTextureCache.h"

namespace engine {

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
    order_.push_front({key_, texture});
    index_[key_] = order_.begin();
    while (order_.size() > capacity_) {
        index_.erase(order_.back().key);
        order_.pop_back();
    }
    return texture;
}

void TextTextureCache::clear() {
    order_.clear();
    index_.clear();
}

} // namespace engine
