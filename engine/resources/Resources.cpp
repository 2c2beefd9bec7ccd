#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

std::string readTextFile(const std::filesystem::path& file, size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ResourceError("cannot read " + file.string());
    std::string text;
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        size_t got = static_cast<size_t>(in.gcount());
        if (got > maxBytes - text.size())
            throw ResourceError(file.string() + " is larger than the " + std::to_string(maxBytes) +
                                " bytes it may have");
        text.append(chunk, got);
    }
    if (in.bad())
        throw ResourceError("cannot read " + file.string());
    return text;
}

Resources::Resources(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {
    registerLoader<TextAsset>({".xml", ".json", ".txt"}, [](const Request& request, Resources&) {
        return std::make_shared<TextAsset>(readTextFile(request.file));
    });
}

void Resources::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    cache_.clear();
}

static bool safeRelative(std::string_view path) {
    // Resource paths stay inside the root: no absolute paths, no "..".
    if (path.empty() || path.front() == '/')
        return false;
    std::filesystem::path p(path);
    return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

std::filesystem::path Resources::resolveAs(std::type_index type, std::string_view path) const {
    path = path.substr(0, path.find('#'));
    auto it = loaders_.find(type);
    if (it == loaders_.end() || !safeRelative(path))
        return {};
    for (auto& ext : it->second.extensions) {
        std::filesystem::path file = root_ / (std::string(path) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec))
            return file;
    }
    return {};
}

bool Resources::folderExists(std::string_view path) const {
    std::error_code ec;
    return safeRelative(path) && std::filesystem::is_directory(root_ / std::string(path), ec);
}

std::shared_ptr<const Asset> Resources::loadAs(std::type_index type, std::string_view path,
                                               bool throwOnError) {
    Key key{type, std::string(path)};
    if (auto hit = cache_.find(key); hit != cache_.end())
        return hit->second;

    auto fail = [&](const std::string& message) -> std::shared_ptr<const Asset> {
        if (throwOnError)
            throw ResourceError(message);
        log_.error(message);
        return nullptr;
    };
    auto it = loaders_.find(type);
    if (it == loaders_.end())
        return fail("no loader for the asset type of \"" + std::string(path) + "\"");
    std::filesystem::path file = resolveAs(type, path);
    if (file.empty())
        return fail("missing resource \"" + std::string(path) + "\" under " + root_.string());
    try {
        std::string_view fragment;
        if (auto hash = path.find('#'); hash != std::string_view::npos)
            fragment = path.substr(hash + 1);
        std::shared_ptr<Asset> asset =
            it->second.loader(Request{file, std::string(path), std::string(fragment)}, *this);
        if (!asset)
            return fail("cannot load resource \"" + std::string(path) + "\" from " + file.string());
        asset->setResourcePath(std::string(path));
        cache_[key] = asset;
        return asset;
    } catch (const std::exception& e) {
        return fail("cannot load resource \"" + std::string(path) + "\": " + e.what());
    }
}

std::vector<std::string> Resources::listFolder(std::type_index type, std::string_view folder) const {
    std::vector<std::string> paths;
    auto it = loaders_.find(type);
    if (it == loaders_.end() || !folderExists(folder))
        return paths;
    std::vector<std::string> stems;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(root_ / std::string(folder), ec)) {
        if (!entry.is_regular_file())
            continue;
        std::string ext = entry.path().extension().string();
        auto& exts = it->second.extensions;
        if (std::find(exts.begin(), exts.end(), ext) == exts.end())
            continue;
        std::string stem = entry.path().stem().string();
        if (std::find(stems.begin(), stems.end(), stem) == stems.end())
            stems.push_back(stem);
    }
    std::sort(stems.begin(), stems.end());
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    for (auto& stem : stems)
        paths.push_back(prefix + stem);
    return paths;
}

std::vector<std::shared_ptr<const Asset>> Resources::loadAllAs(std::type_index type, std::string_view folder) {
    std::vector<std::shared_ptr<const Asset>> out;
    auto it = loaders_.find(type);
    if (it == loaders_.end())
        return out;
    if (it->second.folder)
        return it->second.folder(folder, *this);
    for (auto& path : listFolder(type, folder))
        if (auto asset = loadAs(type, path, false))
            out.push_back(std::move(asset));
    return out;
}

} // namespace engine
