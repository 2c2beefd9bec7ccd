#pragma once
// Who takes an object back when it is destroyed, instead of letting it go: an object pool whose
// instances end themselves with World::destroy keeps them for the next spawn, so a short effect made
// many times a bout is built once. The object is handed back at the end of the frame, when it would
// have gone: its disable hooks run, its destroy hooks do not.

namespace engine {

class GameObject;

class ObjectKeeper {
public:
    virtual ~ObjectKeeper() = default;
    // True when the object was taken back (or was idle in the keeper already); false: it goes.
    virtual bool keep(GameObject& object) = 0;
};

} // namespace engine
