/*
 * Keeps the nodes and actions of ended tweens in free lists and hands them out again, last in,
 * first out. A node is cleaned when it is given back, not when it is taken, so takeNode() can
 * return a spare as it is.
 */
#include "engine/tween/TweenPool.h"

namespace engine {

TweenPool::TweenPool() = default;
TweenPool::~TweenPool() = default;

std::unique_ptr<TweenNode> TweenPool::takeNode(bool sequence) {
    auto& spare = sequence ? sequences_ : tweeners_;
    if (spare.empty())
        return std::make_unique<TweenNode>();
    std::unique_ptr<TweenNode> node = std::move(spare.back());
    spare.pop_back();
    return node;
}

void TweenPool::give(std::unique_ptr<TweenNode> node) {
    if (!node)
        return;
    node->detachSlot();
    // Read before the state is reset below, because it decides which spare list the node joins.
    const bool sequence = node->sequence;
    for (auto& child : node->children)
        give(std::move(child.node));
    node->children.clear();
    node->callbacks.clear();
    if (node->action) {
        // A custom action has shelf -1, so it skips this block and the reset() below deletes it.
        if (node->shelf >= 0 && node->shelf < static_cast<int>(shelves_.size())) {
            node->action->release();
            shelves_[node->shelf].spare.push_back(std::move(node->action));
        }
        node->action.reset();
    }
    // A fresh state, assigned: what the callbacks captured goes now, not when the node is next used.
    static_cast<TweenNodeState&>(*node) = TweenNodeState{};
    auto& spare = sequence ? sequences_ : tweeners_;
    spare.push_back(std::move(node));
}

// Shelves are only ever appended, so an index stored in a node stays valid.
int TweenPool::shelfOf(std::type_index type) {
    for (size_t i = 0; i < shelves_.size(); ++i)
        if (shelves_[i].type == type)
            return static_cast<int>(i);
    shelves_.push_back({type, {}});
    return static_cast<int>(shelves_.size() - 1);
}

std::unique_ptr<TweenAction> TweenPool::takeAction(int shelf) {
    auto& spare = shelves_[shelf].spare;
    if (spare.empty())
        return nullptr;
    std::unique_ptr<TweenAction> action = std::move(spare.back());
    spare.pop_back();
    return action;
}

} // namespace engine
