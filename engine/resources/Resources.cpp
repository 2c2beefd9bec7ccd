/*
 * Turns extensionless resource paths into loaded, shared assets, and keeps them in a cache keyed
 * by asset type and path. A load looks in the cache, finds a file by trying the type's extensions,
 * runs the loader registered for the type, then stores the result stamped with the current round.
 * Files are looked up in the asset index if the root has one, otherwise in the folder on disk;
 * that choice is made at the first lookup and holds until the root or the reader changes. Loaders
 * get the Resources object itself, so a load may start further loads.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>

#include "engine/base/Log.h"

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
        // The text never grows past maxBytes, so this subtraction cannot wrap. A file of exactly
        // maxBytes passes, since its final read brings 0 bytes and 0 > 0 is false.
        if (got > maxBytes - text.size())
            throw ResourceError(file.string() + " is larger than the " + std::to_string(maxBytes) +
                                " bytes it may have");
        // The last chunk is usually short: 100,000 bytes arrive as 65,536 and then 34,464. That
        // short read already ends the stream, so its bytes must be appended before the loop tests
        // the stream again.
        text.append(chunk, got);
    }
    // Reaching the end sets the fail bit too, so only the bad bit tells a real read error from a
    // normal end.
    if (in.bad())
        throw ResourceError("cannot read " + file.string());
    return text;
}

Resources::Resources(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {
    registerLoader<TextAsset>({".xml", ".json", ".txt"}, [](const Request& request, Resources& res) {
        return std::make_shared<TextAsset>(res.readFile(request.file));
    });
}

void Resources::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    clearCache();
}

void Resources::setFileReader(std::shared_ptr<const FileReader> reader) {
    if (!reader)
        throw std::invalid_argument("Resources::setFileReader: a null reader");
    // What was cached or indexed through the old reader may not match the new one, so both are
    // dropped with the swap.
    reader_ = std::move(reader);
    clearCache();
}

// The pointers returned count as uses: while the caller holds them, releaseUnused keeps those
// assets. The entries' rounds are left as they were.
std::vector<std::shared_ptr<const Asset>> Resources::cachedAs(std::type_index type) const {
    std::vector<std::shared_ptr<const Asset>> out;
    for (auto& [key, cached] : cache_)
        if (key.type == type && cached.asset)
            out.push_back(cached.asset);
    return out;
}

size_t Resources::releaseUnused() {
    return releaseUnusedBefore(UINT64_MAX);
}

// Drops cached assets of the releasable types that nothing but the cache holds and that were last
// asked for before `round`. With round 6 an entry stamped 5 can go and one stamped 6 stays.
size_t Resources::releaseUnusedBefore(uint64_t round) {
    size_t dropped = 0;
    // Dropping one asset may free the last outside hold on another that this pass has already gone
    // by, so passes repeat until one drops nothing.
    for (bool again = true; again;) {
        again = false;
        for (auto it = cache_.begin(); it != cache_.end();) {
            bool ofType =
                std::find(releasable_.begin(), releasable_.end(), it->first.type) != releasable_.end();
            if (ofType && it->second.asset.use_count() == 1 && it->second.round < round) {
                it = cache_.erase(it);
                ++dropped;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return dropped;
}

// Assets still held elsewhere live on, but the next load of their path makes a new object. The
// index goes back to Unread, so it is read again at the next lookup; the registered loaders stay.
void Resources::clearCache() {
    cache_.clear();
    resolved_.clear();
    indexState_ = IndexState::Unread;
    index_ = {};
    indexError_.clear();
}

void Resources::readIndex() const {
    if (indexState_ != IndexState::Unread)
        return;
    std::string file = (root_ / AssetIndex::kFileName).string();
    if (!reader_->exists(file)) {
        indexState_ = IndexState::OnDisk;
        log_.info("no asset index at ", file, ": resources are looked up in the folder on disk");
        return;
    }
    try {
        index_ = AssetIndex::parse(reader_->readAll(file), file);
        indexState_ = IndexState::Indexed;
    } catch (const std::exception& e) {
        // Every lookup fails with this reason rather than guessing at what the package holds.
        indexState_ = IndexState::Broken;
        indexError_ = e.what();
        log_.error(indexError_);
    }
}

// Null means "look on disk". A broken index is returned as well, still empty because parsing threw
// before the assignment, so lookups do not fall back to the disk.
const AssetIndex* Resources::index() const {
    readIndex();
    return indexState_ == IndexState::Indexed || indexState_ == IndexState::Broken ? &index_ : nullptr;
}

std::string Resources::missingMessage(std::string_view path) const {
    std::string message = "missing resource \"" + std::string(path) + "\" under " + root_.string();
    if (indexState_ == IndexState::Indexed)
        message += " (not in its asset index " + std::string(AssetIndex::kFileName) +
                   "; the build remakes the index)";
    else if (indexState_ == IndexState::Broken)
        message += " (" + indexError_ + ")";
    return message;
}

static bool safeRelative(std::string_view path) {
    // Resource paths stay inside the root: no absolute paths, no "..". Split by hand: a load asks
    // this for hundreds of paths, and a std::filesystem::path made each one a list of parts.
    if (path.empty() || path.front() == '/')
        return false;
    // Compares whole parts, so "a/../b" is refused while "a..b" passes. With no slash left, the
    // end is clamped to the path's size, which moves start past it and ends the loop.
    for (size_t start = 0; start <= path.size();) {
        size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

// The same path as root_ / relativePath, made from one string: a path splits itself into parts as it
// is made, and `/` made the root's parts again and copied them for each of a load's many files.
std::filesystem::path Resources::underRoot(std::string_view relativePath) const {
    std::string file = root_.native();
    if (!file.empty() && file.back() != '/')
        file += '/';
    file += relativePath;
    return std::filesystem::path(std::move(file));
}

// An empty path means not found. With an index its word is taken without touching the disk, so a
// path returned here may still fail to open; loadAs sorts that case out.
std::filesystem::path Resources::resolveFile(std::string_view relativePath) const {
    if (!safeRelative(relativePath))
        return {};
    if (const AssetIndex* idx = index())
        return idx->contains(relativePath) ? underRoot(relativePath) : std::filesystem::path{};
    std::filesystem::path file = underRoot(relativePath);
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path{};
}

bool Resources::hasFile(std::string_view relativePath) const {
    if (!safeRelative(relativePath))
        return false;
    if (const AssetIndex* idx = index())
        return idx->contains(relativePath);
    std::error_code ec;
    return std::filesystem::is_regular_file(underRoot(relativePath), ec);
}

// Returns a reference either to an entry of resolved_ or to the caller's `unkept`, which must
// therefore outlive its use. Only paths with a fragment are remembered: "ui/atlas#a" and
// "ui/atlas#b" share one search for "ui/atlas".
const std::filesystem::path& Resources::resolveForLoad(std::type_index type, std::string_view path,
                                                       std::filesystem::path& unkept) {
    size_t hash = path.find('#');
    std::string_view file = path.substr(0, hash);
    if (hash != std::string_view::npos && index() && indexState_ == IndexState::Indexed) {
        resolvedLookup_.type = type;
        resolvedLookup_.path.assign(file);
        if (auto hit = resolved_.find(resolvedLookup_); hit != resolved_.end())
            return hit->second;
        std::filesystem::path found = resolveAs(type, file);
        // A miss is not remembered; `unkept` is still empty here and so reports it.
        if (found.empty())
            return unkept;
        return resolved_.emplace(Key{type, std::string(file)}, std::move(found)).first->second;
    }
    unkept = resolveAs(type, file);
    return unkept;
}

std::filesystem::path Resources::resolveAs(std::type_index type, std::string_view path) const {
    path = path.substr(0, path.find('#'));
    auto it = loaders_.find(type);
    if (it == loaders_.end())
        return {};
    // The first extension with a file wins: where both "a.xml" and "a.json" exist, a type trying
    // .xml first never sees the other.
    for (auto& ext : it->second.extensions)
        if (auto file = resolveFile(std::string(path) + ext); !file.empty())
            return file;
    return {};
}

bool Resources::folderExists(std::string_view path) const {
    if (!safeRelative(path))
        return false;
    if (const AssetIndex* idx = index())
        return idx->hasFolder(path);
    std::error_code ec;
    return std::filesystem::is_directory(root_ / std::string(path), ec);
}

std::shared_ptr<const Asset> Resources::loadAs(std::type_index type, std::string_view path,
                                               bool throwOnError) {
    // lookup_ is reused between calls to spare making a string on a hit. A loader that loads
    // another asset overwrites it, so storing the result needs the separate key below.
    lookup_.type = type;
    lookup_.path.assign(path);
    if (auto hit = cache_.find(lookup_); hit != cache_.end()) {
        // A hit renews the round, which keeps a recently asked-for asset out of
        // releaseUnusedBefore.
        hit->second.round = round_;
        return hit->second.asset;
    }
    Key key{type, std::string(path)};

    auto fail = [&](const std::string& message) -> std::shared_ptr<const Asset> {
        if (throwOnError)
            throw ResourceError(message);
        log_.error(message);
        return nullptr;
    };
    auto it = loaders_.find(type);
    if (it == loaders_.end())
        return fail("no loader for the asset type of \"" + std::string(path) + "\"");
    std::filesystem::path unkept;
    const std::filesystem::path& file = resolveForLoad(type, path, unkept);
    if (file.empty())
        return fail(missingMessage(path));
    try {
        // The cache key is the whole path, fragment included, so "ui/atlas#a" and "ui/atlas#b" are
        // two assets from one file, and the loader is told which part by the fragment "a" or "b".
        std::string_view fragment;
        if (auto hash = path.find('#'); hash != std::string_view::npos)
            fragment = path.substr(hash + 1);
        std::shared_ptr<Asset> asset =
            it->second.loader(Request{file, std::string(path), std::string(fragment)}, *this);
        if (!asset)
            return fail("cannot load resource \"" + std::string(path) + "\" from " + file.string());
        asset->setResourcePath(std::string(path));
        // Stored only once the loader has succeeded, so a failed load leaves no entry and the next
        // request tries again.
        cache_[key] = Cached{asset, round_};
        return asset;
    } catch (const std::exception& e) {
        // Whether an indexed file is there is asked only when its load failed: a load that read it
        // needs no second look (a fight's load reads hundreds of files).
        if (indexState_ == IndexState::Indexed && !reader_->exists(file.string()))
            return fail("resource \"" + std::string(path) + "\" is in the asset index but " + file.string() +
                        " cannot be read: the index is stale (the build remakes it)");
        return fail("cannot load resource \"" + std::string(path) + "\": " + e.what());
    }
}

// Gives paths without extensions, ready for loadAs, which adds them back itself.
std::vector<std::string> Resources::listFolder(std::type_index type, std::string_view folder) const {
    std::vector<std::string> paths;
    auto it = loaders_.find(type);
    if (it == loaders_.end() || !folderExists(folder))
        return paths;
    std::vector<std::filesystem::path> names;
    if (const AssetIndex* idx = index()) {
        for (auto& file : idx->filesIn(folder))
            names.push_back(std::filesystem::path(file).filename());
    } else {
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(root_ / std::string(folder), ec))
            if (entry.is_regular_file())
                names.push_back(entry.path().filename());
    }
    std::vector<std::string> stems;
    for (auto& name : names) {
        std::string ext = name.extension().string();
        auto& exts = it->second.extensions;
        if (std::find(exts.begin(), exts.end(), ext) == exts.end())
            continue;
        std::string stem = name.stem().string();
        // "hero.json" and "hero.xml" both give "hero", which must be listed once or it would be
        // loaded twice.
        if (std::find(stems.begin(), stems.end(), stem) == stems.end())
            stems.push_back(stem);
    }
    // Directory iteration has no set order; sorting makes the result the same on every run.
    std::sort(stems.begin(), stems.end());
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    for (auto& stem : stems)
        paths.push_back(prefix + stem);
    return paths;
}

std::vector<std::shared_ptr<const Asset>> Resources::loadAllAs(std::type_index type,
                                                               std::string_view folder) {
    std::vector<std::shared_ptr<const Asset>> out;
    auto it = loaders_.find(type);
    if (it == loaders_.end())
        return out;
    // A type with its own folder loader takes over completely: its result is returned as is,
    // without going through listFolder or loadAs here.
    if (it->second.folder)
        return it->second.folder(folder, *this);
    for (auto& path : listFolder(type, folder))
        if (auto asset = loadAs(type, path, false))
            out.push_back(std::move(asset));
    return out;
}

} // namespace engine
