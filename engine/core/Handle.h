#pragma once
// Weak handles to engine objects. Every live object and component has a slot in its world's slot
// table; destroying it bumps the slot's generation, so a handle taken earlier reads as null instead
// of dangling. Handles are small values: copy them freely.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

class SlotTable {
public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    uint32_t acquire(Object* object) {
        if (!free_.empty()) {
            uint32_t index = free_.back();
            free_.pop_back();
            slots_[index].object = object;
            return index;
        }
        slots_.push_back({object, 1});
        // The free list's room grows with the slots' (when objects are made), never when one goes.
        if (free_.capacity() < slots_.capacity())
            free_.reserve(slots_.capacity());
        return static_cast<uint32_t>(slots_.size() - 1);
    }
    void release(uint32_t index) {
        slots_[index].object = nullptr;
        ++slots_[index].generation;
        free_.push_back(index);
    }
    uint32_t generation(uint32_t index) const { return slots_[index].generation; }
    Object* resolve(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size())
            return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }
    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// Base of everything a handle can point at (scene objects and components).
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { detachSlot(); }

    SlotTable* slotTable() const { return table_; }
    uint32_t slotIndex() const { return index_; }
    uint32_t slotGeneration() const { return table_ ? table_->generation(index_) : 0; }
    // An id unique among the live objects of a world (slot index and generation).
    uint64_t instanceId() const { return (uint64_t(slotGeneration()) << 32) | index_; }

    void attachSlot(SlotTable& table) {
        table_ = &table;
        index_ = table.acquire(this);
    }
    // After this, every handle to the object reads null.
    void detachSlot() {
        if (table_)
            table_->release(index_);
        table_ = nullptr;
    }

private:
    SlotTable* table_ = nullptr;
    uint32_t index_ = 0;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object && object->slotTable()) {
            table_ = object->slotTable();
            index_ = object->slotIndex();
            generation_ = object->slotGeneration();
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const {
        if (!table_)
            return nullptr;
        return static_cast<T*>(table_->resolve(index_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const {
        return table_ == o.table_ && index_ == o.index_ && generation_ == o.generation_;
    }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Handle(); }

private:
    SlotTable* table_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
