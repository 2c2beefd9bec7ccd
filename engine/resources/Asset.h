#pragma once
// Base of every loaded asset: it remembers the resource path it was loaded from, so scene dumps
// and error messages can name it.

#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& resourcePath() const { return resourcePath_; }
    void setResourcePath(std::string path) { resourcePath_ = std::move(path); }

private:
    std::string resourcePath_;
};

// A text file (an XML table, a JSON document) as it is stored.
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace engine
