#pragma once
// A multicast event. Handlers are added and removed by identity: an object and one of its member
// functions, or the id returned for a free handler. Raising tolerates changes made by the handlers
// themselves: a handler removed during a raise is not called afterwards, one added during a raise is
// first called by the next raise.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    template <class T> void add(T* object, void (T::*method)(Args...)) {
        entries_.push_back(
            {keyOf(object, method),
             std::make_shared<const Handler>([object, method](Args... a) { (object->*method)(a...); })});
    }
    template <class T> void remove(T* object, void (T::*method)(Args...)) {
        removeKey(keyOf(object, method));
    }

    // A free handler (a lambda); the returned id removes it.
    int add(Handler handler) {
        Key key{};
        key.id = ++nextId_;
        entries_.push_back({key, std::make_shared<const Handler>(std::move(handler))});
        return key.id;
    }
    void remove(int id) {
        Key key{};
        key.id = id;
        removeKey(key);
    }

    void operator()(Args... args) { raise(args...); }
    void raise(Args... args) {
        ++raising_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].alive)
                continue;
            // The vector may grow (and move) while the handler runs, and the handler may remove itself:
            // hold it by a shared reference, which costs no allocation, unlike a copy of the function.
            std::shared_ptr<const Handler> h = entries_[i].handler;
            (*h)(args...);
        }
        if (--raising_ == 0 && dirty_)
            compact();
    }

    bool empty() const {
        for (auto& e : entries_)
            if (e.alive)
                return false;
        return true;
    }
    size_t count() const {
        size_t n = 0;
        for (auto& e : entries_)
            n += e.alive ? 1 : 0;
        return n;
    }
    void clear() {
        for (auto& e : entries_)
            e.alive = false;
        dirty_ = true;
        if (raising_ == 0)
            compact();
    }

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        int id = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::shared_ptr<const Handler> handler;
        bool alive = true;
    };

    template <class T, class M> static Key keyOf(T* object, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        Key key{};
        key.object = object;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }

    void removeKey(const Key& key) {
        // Like delegates, removal takes away the most recently added matching handler.
        for (size_t i = entries_.size(); i-- > 0;) {
            if (entries_[i].alive && entries_[i].key == key) {
                entries_[i].alive = false;
                dirty_ = true;
                break;
            }
        }
        if (raising_ == 0 && dirty_)
            compact();
    }
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int raising_ = 0;
    bool dirty_ = false;
    int nextId_ = 0;
};

} // namespace engine
