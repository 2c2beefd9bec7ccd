#pragma once
// What reading scene and template data needs: the world, where references resolve, and the place in
// the file being read (a JSON pointer such as /objects/2/components/0/fields/speed) for messages.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Log;
class Resources;
class Scene;
class World;

class LoadContext {
public:
    LoadContext(World& world, std::string source) : world_(world), source_(std::move(source)) {}

    World& world() const { return world_; }
    Resources& resources() const;
    Log& log() const;
    const std::string& source() const { return source_; }

    void setScene(Scene* scene) { scene_ = scene; }
    Scene* scene() const { return scene_; }
    // Paths inside a template resolve from its root object; "/" starts at the scene root.
    void setLocalRoot(GameObject* root) { localRoot_ = root; }
    GameObject* localRoot() const { return localRoot_; }
    GameObject* findObject(std::string_view path) const;

    // The place is kept as its pointer text, each segment's start marked: where() is one copy (every
    // field of a scene asks for it, to name its place if its value turns out bad).
    void push(std::string_view segment) {
        marks_.push_back(place_.size());
        place_.append("/").append(segment);
    }
    void pop() {
        place_.resize(marks_.back());
        marks_.pop_back();
    }
    std::string where() const { return place_.empty() ? std::string("/") : place_; }
    // Logs "<file>: <place>: <message>" as an error.
    void error(const std::string& message);
    // Logs "<file>: <place>: <message>" as a warning: data that is ignored but loads.
    void warn(const std::string& message);
    int errorCount() const { return errors_; }

    struct Scope {
        Scope(LoadContext& c, std::string_view segment) : ctx(c) { ctx.push(segment); }
        ~Scope() { ctx.pop(); }
        LoadContext& ctx;
    };

private:
    World& world_;
    std::string source_;
    Scene* scene_ = nullptr;
    GameObject* localRoot_ = nullptr;
    std::string place_;
    std::vector<size_t> marks_;
    int errors_ = 0;
};

} // namespace engine
