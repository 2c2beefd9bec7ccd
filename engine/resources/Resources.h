#pragma once
// Loading by resource path from the root folder (assets/resources). "xml/HeroInfo" is
// <root>/xml/HeroInfo.xml: the extension is resolved by the asset type. Loaded assets are cached by
// type and path. Each asset type has a loader (registered by the module that defines the type);
// text assets and templates are built in.
//
// load<T>() logs and returns null when a path is missing or malformed; require<T>() throws
// ResourceError instead, for callers whose operation must stop there.
//
// Which files exist comes from the root's asset index (<root>/index.json, AssetIndex.h), and their
// bytes from the file reader (FileReader.h), so the same lookups work in a folder and inside an APK.
// A file missing from the index is a missing resource, even when it lies in the folder; an index entry
// whose file cannot be read is reported as a stale index. A root without an index (a folder a test
// made by hand) is looked up on disk instead, with one line in the log saying so.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/resources/Asset.h"
#include "engine/resources/AssetIndex.h"
#include "engine/resources/FileReader.h"

namespace engine {

class Log;

struct ResourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    // What a loader is asked for: the file the path resolved to, the path as asked, and the part after
    // a '#' ("Sprites/Hero/idle#idle_03" asks for the frame "idle_03" of the file Sprites/Hero/idle.png).
    struct Request {
        // The file the path resolved to; it outlives the load (the loader copies what it keeps).
        const std::filesystem::path& file;
        std::string path;
        std::string fragment;
    };
    // Builds one asset from a file; throws (any std::exception) on bad data.
    using Loader = std::function<std::shared_ptr<Asset>(const Request& request, Resources&)>;
    // Lists every asset of a type in a folder, when a type needs more than one asset a file (the
    // frames of sprite sheets); the default loads each file once.
    using FolderLoader =
        std::function<std::vector<std::shared_ptr<const Asset>>(std::string_view folder, Resources&)>;

    Resources(std::filesystem::path root, Log& log);

    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root);
    Log& log() const { return log_; }

    // Where bytes come from; a plain file reader until the back end installs its own. Changing it
    // forgets the index and the cached assets.
    void setFileReader(std::shared_ptr<const FileReader> reader);
    const FileReader& fileReader() const { return *reader_; }
    // For work handed to another thread.
    std::shared_ptr<const FileReader> sharedFileReader() const { return reader_; }
    // A whole file that a path resolved to; throws ResourceError naming it when it cannot be read.
    std::string readFile(const std::filesystem::path& file) const { return reader_->readAll(file.string()); }
    // The file of a relative path with its extension ("Sprites/Hero/idle.json"), or empty when the
    // root has none.
    std::filesystem::path resolveFile(std::string_view relativePath) const;
    // Whether the root has that file, as !resolveFile(relativePath).empty(), with no path made.
    bool hasFile(std::string_view relativePath) const;
    // The root's index, or null when the root has none (looked up on disk then).
    const AssetIndex* index() const;

    template <class T> void registerLoader(std::vector<std::string> extensions, Loader loader) {
        loaders_[typeid(T)] = {std::move(extensions), std::move(loader), {}};
    }
    template <class T> void registerFolderLoader(FolderLoader loader) {
        loaders_.at(typeid(T)).folder = std::move(loader);
    }
    // The files of a folder with one of the type's extensions, as resource paths, sorted by name.
    std::vector<std::string> listFolder(std::type_index type, std::string_view folder) const;
    template <class T> bool hasLoader() const { return loaders_.count(typeid(T)) != 0; }

    template <class T> std::shared_ptr<const T> load(std::string_view path) {
        return std::dynamic_pointer_cast<const T>(loadAs(typeid(T), path, false));
    }
    template <class T> std::shared_ptr<const T> require(std::string_view path) {
        return std::dynamic_pointer_cast<const T>(loadAs(typeid(T), path, true));
    }
    // Every asset of type T directly inside a folder, sorted by file name.
    template <class T> std::vector<std::shared_ptr<const T>> loadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (auto& a : loadAllAs(typeid(T), folder))
            if (auto t = std::dynamic_pointer_cast<const T>(a))
                out.push_back(std::move(t));
        return out;
    }

    // Every asset of type T loaded so far and still cached, in no particular order.
    template <class T> std::vector<std::shared_ptr<const T>> cached() const {
        std::vector<std::shared_ptr<const T>> out;
        for (auto& a : cachedAs(typeid(T)))
            if (auto t = std::dynamic_pointer_cast<const T>(a))
                out.push_back(std::move(t));
        return out;
    }
    std::vector<std::shared_ptr<const Asset>> cachedAs(std::type_index type) const;
    // The file a path names for type T, or empty when there is none.
    template <class T> std::filesystem::path resolve(std::string_view path) const {
        return resolveAs(typeid(T), path);
    }
    bool folderExists(std::string_view path) const;
    // Forgets the cached assets and the index (read again on next use).
    void clearCache();
    // Asset types a scene owns (pictures, animation clips): cached ones nobody else holds are let go
    // by releaseUnused.
    template <class T> void releaseWhenUnused() {
        if (std::find(releasable_.begin(), releasable_.end(), std::type_index(typeid(T))) ==
            releasable_.end())
            releasable_.push_back(typeid(T));
    }
    // Forgets the cached assets of those types that nobody else holds (released in turn when their
    // holders go: a clip, then its sprites, then their sheet and picture), so a long session keeps
    // only what its scenes use; loading one again reads it afresh. Returns how many were dropped.
    size_t releaseUnused();
    // Lookups count in rounds: a new round begins with a built scene's preloads
    // (World::prepareScene). releaseUnusedBefore(r) lets go only of the unheld assets last looked up
    // before round r: once the new scene is up, what the scene it left held alone goes (the loading
    // screen's pictures once the fight is up), while what the preloads looked up stays, though no
    // object holds it before the creation hooks.
    uint64_t round() const { return round_; }
    uint64_t beginRound() { return ++round_; }
    size_t releaseUnusedBefore(uint64_t round);

    std::shared_ptr<const Asset> loadAs(std::type_index type, std::string_view path, bool throwOnError);
    std::vector<std::shared_ptr<const Asset>> loadAllAs(std::type_index type, std::string_view folder);
    std::filesystem::path resolveAs(std::type_index type, std::string_view path) const;

private:
    struct Entry {
        std::vector<std::string> extensions;
        Loader loader;
        FolderLoader folder;
    };
    struct Key {
        std::type_index type;
        std::string path;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return k.type.hash_code() ^ std::hash<std::string>()(k.path);
        }
    };

    enum class IndexState { Unread, Indexed, OnDisk, Broken };
    void readIndex() const;
    std::filesystem::path underRoot(std::string_view relativePath) const;
    // The file a load of `path` (its fragment left off) reads, or an empty path. With an index, whose
    // files do not change under it, a path with a fragment is resolved once and kept: a sheet's frames
    // ("Hero/hero#run_3", a hundred of them) all resolve to its one picture. Others are looked up into
    // `unkept` (each is loaded once and cached, and a kept path is some 400 bytes of heap).
    const std::filesystem::path& resolveForLoad(std::type_index type, std::string_view path,
                                                std::filesystem::path& unkept);
    std::string missingMessage(std::string_view path) const;

    std::filesystem::path root_;
    Log& log_;
    std::shared_ptr<const FileReader> reader_ = std::make_shared<StdFileReader>();
    // Read on first use, on the main thread (lookups happen there; only reading bytes leaves it).
    mutable IndexState indexState_ = IndexState::Unread;
    mutable AssetIndex index_;
    mutable std::string indexError_;
    std::unordered_map<std::type_index, Entry> loaders_;
    struct Cached {
        std::shared_ptr<const Asset> asset;
        uint64_t round = 0; // of the last lookup
    };
    std::unordered_map<Key, Cached, KeyHash> cache_;
    uint64_t round_ = 0;
    Key lookup_{typeid(void), {}}; // the key a load looks up, its room kept: a cache hit allocates nothing
    std::unordered_map<Key, std::filesystem::path, KeyHash> resolved_; // by type and path without fragment
    Key resolvedLookup_{typeid(void), {}};
    std::vector<std::type_index> releasable_;
};

// Reads a whole file from disk, for files that are not packaged assets (the player's data, input
// scripts); throws ResourceError naming the file when it cannot, or when it holds more than `maxBytes`
// (then no more than that is read, so a file that never ends, such as a device, stops at once).
// Assets go through Resources::readFile.
std::string readTextFile(const std::filesystem::path& file, size_t maxBytes = SIZE_MAX);

} // namespace engine
