#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

class ScheduleItemBase;

// Gives every registered plain object its per-frame Update. The list is shared by every
// Schedule in the process, so each active Schedule calls each item once per frame; with none
// active, nobody is called.
class Schedule : public engine::Component {
    ENGINE_COMPONENT(Schedule)
  public:
    // Appends (a second registration makes a second entry); null is ignored.
    static void Register(ScheduleItemBase* item);
    // Removes the first entry of the item, if any; null is ignored.
    static void UnRegister(ScheduleItemBase* item);

    // Walks the list in registration order. A change to the list made from inside an item's
    // Update is kept, but ends this frame's walk with an error: the later entries wait for
    // the next frame.
    void Update() override;

  private:
    struct List {
        std::vector<ScheduleItemBase*> items;  // not owned; items leave before they die
        unsigned long long changes = 0;
    };
    static List& list();
};
