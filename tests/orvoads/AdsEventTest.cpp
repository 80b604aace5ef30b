#include <gtest/gtest.h>

#include <string>

#include "orvoads/AdsEvent.h"

namespace {

// A raise goes to the listeners there when it was raised, whatever they change; the change
// holds from the next raise on.
TEST(AdsEvent, ListenersThatChangeTheListDuringARaiseTakeEffectFromTheNext) {
    AdsEvent e;
    std::string calls;
    e.Add([&] {
        calls += 'a';
        e.Add([&] { calls += 'c'; });
    });
    e.Add([&] { calls += 'b'; });
    e.Invoke();
    EXPECT_EQ(calls, "ab");
    EXPECT_EQ(e.listenerCount(), 3u);

    calls.clear();
    AdsEvent once;
    once.Add([&] {
        calls += 'x';
        once.Set([&] { calls += 'y'; });  // replaces the listener running now
        calls += 'z';                     // which still runs to its end
    });
    once.Add([&] { calls += 'w'; });
    once.Invoke();
    once.Invoke();
    EXPECT_EQ(calls, "xzwy");
    EXPECT_EQ(once.listenerCount(), 1u);

    AdsEvent none;
    none.Add(nullptr);
    none.Invoke();
    EXPECT_EQ(none.listenerCount(), 0u);
}

}  // namespace
