#pragma once
// An engine module that takes part in the frame (physics, animation, tweens, rendering). Systems are
// added to a world once and called at their fixed places in the frame, in the order they were added.

namespace engine {

class Scene;

class System {
public:
    virtual ~System() = default;
    // After the start hooks, before the frame-tick hooks: input-driven modules (UI pointer events).
    virtual void earlyUpdate() {}
    // After the physics-tick hooks of each fixed step: the physics step and its trigger enters.
    virtual void fixedStep() {}
    // After delayed calls and routines: animators advance and fire their clip events.
    virtual void animate() {}
    // After animation: tweens advance.
    virtual void tween() {}
    // After the late hooks: the frame is drawn.
    virtual void render() {}
    // Last in the frame, after destroyed objects went: a requested scene load happens (SceneManager).
    virtual void frameEnded() {}
    // Before a scene's objects are destroyed (a scene switch, or the world shutting down).
    virtual void sceneUnloading(Scene&) {}
    // A scene is built and its components have preloaded, before it activates: a module may start
    // work the new scene needs (the pictures' decoding) off the main thread.
    virtual void scenePreparing(Scene&) {}
    // Polled on the main thread until true before the prepared scene activates (uploads of finished
    // work happen here). `wait`: the caller cannot hold the switch (a load at once), so finish now.
    virtual bool sceneReady(bool /*wait*/) { return true; }
    // The resource cache let go of assets no scene holds (a scene switch): free what was made from
    // them (textures, decoded sounds).
    virtual void assetsReleased() {}
};

} // namespace engine
