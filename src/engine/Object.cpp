#include "engine/Object.h"

#include <cstddef>
#include <vector>

namespace wf {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{1};  // slot 0 is the empty handle
    std::vector<uint32_t> free;
    size_t live = 0;
};

// Never destroyed: objects held by other statics (a test's, a tool's) may be destroyed at exit
// after this table would have been.
SlotTable& Table() {
    static SlotTable* table = new SlotTable;
    return *table;
}

}  // namespace

Object::Object() {
    SlotTable& t = Table();
    if (t.free.empty()) {
        t.slots.push_back({});
        slot_ = static_cast<uint32_t>(t.slots.size() - 1);
    } else {
        slot_ = t.free.back();
        t.free.pop_back();
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    t.slots[slot_].object = nullptr;
    ++t.slots[slot_].generation;
    t.free.push_back(slot_);
    --t.live;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace wf
