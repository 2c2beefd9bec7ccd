#pragma once
// The rows a path selected, in document order, together with the document that owns them, so the
// nodes stay valid for as long as the list lives.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace game {

class XmlNodeList {
public:
    XmlNodeList(std::shared_ptr<const pugi::xml_document> document, std::vector<pugi::xml_node> nodes)
        : document_(std::move(document)), nodes_(std::move(nodes)) {}

    size_t size() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }
    const pugi::xml_node& operator[](size_t i) const { return nodes_[i]; }
    auto begin() const { return nodes_.begin(); }
    auto end() const { return nodes_.end(); }

private:
    std::shared_ptr<const pugi::xml_document> document_;
    std::vector<pugi::xml_node> nodes_;
};

} // namespace game
