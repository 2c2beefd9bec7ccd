/*
 * Translates each building call into a time on the sequence's timeline and passes it to the
 * TweenSystem, which holds the data. Calls that place something relative to what is there first
 * read the sequence's node for that time, and do nothing if it is gone. Each returns the same
 * handle for chaining.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence& Sequence::append(const Tween& t) {
    // The present duration is the insertion time: a sequence lasting 1.5 s takes the tween at 1.5.
    if (auto* n = system_ ? system_->node(id_) : nullptr)
        system_->addToSequence(id_, t.id(), n->duration, false);
    return *this;
}

Sequence& Sequence::join(const Tween& t) {
    if (auto* n = system_ ? system_->node(id_) : nullptr)
        system_->addToSequence(id_, t.id(), n->lastInsert, false);
    return *this;
}

Sequence& Sequence::insert(float at, const Tween& t) {
    // A negative time is moved to the start.
    if (system_)
        system_->addToSequence(id_, t.id(), at > 0 ? at : 0, false);
    return *this;
}

Sequence& Sequence::prepend(const Tween& t) {
    // The last argument, true here, marks an insertion in front.
    if (system_)
        system_->addToSequence(id_, t.id(), 0, true);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (system_)
        system_->addInterval(id_, seconds, false);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (system_)
        system_->addInterval(id_, seconds, true);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> f) {
    if (auto* n = system_ ? system_->node(id_) : nullptr)
        system_->addCallback(id_, n->duration, std::move(f), false);
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> f) {
    if (system_)
        system_->addCallback(id_, at > 0 ? at : 0, std::move(f), false);
    return *this;
}

} // namespace engine
