// The per-frame scheduler of plain objects: the shared list, scaled time, several Schedule
// components and a list that changes while it is walked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "localization/Localization.h"
#include "localization/Schedule.h"
#include "localization/ScheduleItemBase.h"

namespace {

// Notes each call in a journal shared by the items of a test.
struct Item : ScheduleItemBase {
    // The base puts the item on the shared list when it is constructed and takes it off when it is
    // destroyed, so tests need no Register call. The journal is held by reference and must outlive
    // the item.
    Item(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void Update(float dt) override {
        // The name is noted before the hook runs, so an item whose hook changes the list still
        // shows in that frame's calls.
        journal.push_back(name);
        dts.push_back(dt);
        if (onUpdate) onUpdate();
    }
    std::vector<std::string>& journal;
    std::string name;
    std::vector<float> dts;
    std::function<void()> onUpdate;
};

using Calls = std::vector<std::string>;

class ScheduleTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Debug::StartCapture(); }
    void TearDown() override { engine::Debug::StopCapture(); }
    engine::GameObject* AddSchedule() {
        engine::GameObject* o = engine::GameObject::Create("Schedule");
        o->AddComponent<Schedule>();
        return o;
    }
    // Clears the journal first, so the copy it returns holds the calls of this one frame.
    Calls Frame() {
        journal.clear();
        host.Step(1.0f / 60.0f);
        return journal;
    }

    engine::Engine host;
    std::vector<std::string> journal;
};

TEST_F(ScheduleTest, AnItemRegisteredTwiceIsCalledTwiceUntilOneRegistrationGoes) {
    AddSchedule();
    Item a(journal, "a");
    // Construction has already registered a once; this makes two entries, and each UnRegister
    // takes out one.
    Schedule::Register(&a);
    EXPECT_EQ(Frame(), (Calls{"a", "a"}));
    Schedule::UnRegister(&a);
    EXPECT_EQ(Frame(), (Calls{"a"}));
    Schedule::UnRegister(&a);
    EXPECT_EQ(Frame(), Calls{});
}

TEST_F(ScheduleTest, NullAndUnknownItemsLeaveTheListAlone) {
    AddSchedule();
    Item a(journal, "a");
    Schedule::Register(nullptr);
    Schedule::UnRegister(nullptr);
    {
        Item gone(journal, "gone");
        Schedule::UnRegister(&gone);
        Schedule::UnRegister(&gone);  // its own destructor finds nothing left to remove
    }
    EXPECT_EQ(Frame(), (Calls{"a"}));
    EXPECT_EQ(engine::Debug::ErrorCount(), 0);
}

TEST_F(ScheduleTest, TimeScaleZeroStillCallsEveryItemWithZero) {
    AddSchedule();
    Item a(journal, "a"), b(journal, "b");
    Frame();
    EXPECT_NEAR(a.dts.back(), 1.0f / 60.0f, 1e-6f);
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Frame(), (Calls{"a", "b"}));
    EXPECT_EQ(a.dts.back(), 0.0f);
    EXPECT_EQ(b.dts.back(), 0.0f);
}

TEST_F(ScheduleTest, EachActiveScheduleWalksTheSharedListOnce) {
    Item a(journal, "a");
    EXPECT_EQ(Frame(), Calls{}) << "no Schedule: nobody is called";
    engine::GameObject* first = AddSchedule();
    // Two Schedules walk the one list, so a single item is called twice in a frame.
    AddSchedule();
    EXPECT_EQ(Frame(), (Calls{"a", "a"}));
    first->SetActive(false);
    EXPECT_EQ(Frame(), (Calls{"a"}));
}

TEST_F(ScheduleTest, AChangeDuringTheWalkEndsItThenTheNewItemComesLast) {
    AddSchedule();
    std::unique_ptr<Item> added;
    Item a(journal, "a"), b(journal, "b"), c(journal, "c");
    // The hook adds one item and then clears itself, so the second frame sees no change. With a, b
    // and c on the list, b's call appends "new" and the walk ends before c, with one error logged.
    b.onUpdate = [&] {
        if (!added) added = std::make_unique<Item>(journal, "new");
        b.onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), (Calls{"a", "b"})) << "the items after the change miss this frame";
    EXPECT_EQ(engine::Debug::ErrorCount(), 1);
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c", "new"}));

    // An item that leaves from inside its own call: the walk stops there too.
    c.onUpdate = [&] { added.reset(); };
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c"}));
    // The hook of c runs again, but added is already empty and the list stays as it is: the walk
    // completes and the error count stays at 2.
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c"}));
    EXPECT_EQ(engine::Debug::ErrorCount(), 2);
}

}  // namespace
