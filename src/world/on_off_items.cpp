/*
 * Applies two object lists through one method, which Start runs once and others can run again by
 * its registered name; repeating it gives the same result.
 */
#include "world/on_off_items.h"

#include "engine/GameObject.h"
#include "world/Seating.h"

void on_off_items::Start() {
    ItemChange_end();
}

void on_off_items::ItemChange_end() {
    seating::SetAllActive(OffItems_end, false);
    seating::SetAllActive(OnItems_end, true);
}

void on_off_items::Reflect(wf::TypeBuilder<on_off_items>& t) {
    t.field("OnItems_end", &on_off_items::OnItems_end)
        .field("OffItems_end", &on_off_items::OffItems_end)
        .op("ItemChange_end", &on_off_items::ItemChange_end);
}
