/*
 * Keeps one list of plain objects and calls their Update from a component's own. Register and
 * UnRegister count each change, and the walk uses that count to notice that the list moved under
 * it.
 */
#include "localization/Schedule.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "localization/ScheduleItemBase.h"

ENGINE_REGISTER_COMPONENT(Schedule)

void Schedule::Describe(engine::TypeBuilder<Schedule>&) {}

Schedule::List& Schedule::list() { return engine::Services::Current().Get<List>(); }

void Schedule::Register(ScheduleItemBase* item) {
    if (!item) return;
    list().items.push_back(item);
    ++list().changes;
}

void Schedule::UnRegister(ScheduleItemBase* item) {
    if (!item) return;
    auto& items = list().items;
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return;
    items.erase(it);
    ++list().changes;
}

void Schedule::Update() {
    List& l = list();
    const unsigned long long before = l.changes;
    for (size_t i = 0; i < l.items.size(); ++i) {
        l.items[i]->Update(engine::Time::deltaTime());
        // The size alone would miss one removal paired with one addition. Going on could skip an
        // item: if entry 1 removes itself, entry 2 moves to index 1 and the loop goes on to 2.
        if (l.changes != before) {
            engine::Debug::LogError(
                "Schedule: the item list changed during its walk; the rest waits for the next frame");
            return;
        }
    }
}
