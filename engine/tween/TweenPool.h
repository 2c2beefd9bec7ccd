#pragma once
// The tween system's spare parts: the nodes and actions of tweens that have ended (completed, killed,
// or their target gone), handed out again for the next tweens, so a steady frame that starts and ends
// tweens allocates nothing. Actions are shelved by their type, sequences apart from tweeners, each
// keeping the room its lists had. A custom action (TweenSystem::custom) is the caller's: it is deleted,
// not kept. Spares are kept for the system's life: as many as were ever alive at once.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/tween/TweenAction.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class TweenPool {
public:
    TweenPool();
    ~TweenPool();
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    // A node as a new tween starts (detached from any slot table).
    std::unique_ptr<TweenNode> takeNode(bool sequence);
    // Gives the node an action of type A, set up by A::reset(args...): a spare one when there is one.
    template <class A, class... Args> void equip(TweenNode& node, Args&&... args) {
        const int shelf = shelfOf(typeid(A));
        std::unique_ptr<TweenAction> action = takeAction(shelf);
        if (!action)
            action = std::make_unique<A>();
        static_cast<A&>(*action).reset(std::forward<Args>(args)...);
        node.action = std::move(action);
        node.shelf = shelf;
    }
    // A node whose tween has ended, with the tweens of a sequence inside it: each node back to a new
    // tween's state, its action and its callbacks' captures let go of.
    void give(std::unique_ptr<TweenNode> node);

    // Spare nodes waiting (tweeners and sequences).
    size_t spareNodes() const { return tweeners_.size() + sequences_.size(); }

private:
    struct Shelf {
        std::type_index type;
        std::vector<std::unique_ptr<TweenAction>> spare;
    };

    int shelfOf(std::type_index type);
    std::unique_ptr<TweenAction> takeAction(int shelf);

    std::vector<Shelf> shelves_;
    std::vector<std::unique_ptr<TweenNode>> tweeners_;
    std::vector<std::unique_ptr<TweenNode>> sequences_;
};

} // namespace engine
