#include <gtest/gtest.h>

#include <vector>

#include "engine/render/EnabledList.h"

namespace {

struct Item {};
using List = engine::EnabledList<Item>;

// Items come out in enable order, without those disabled since; a list that nobody reads
// for a long time (no drawing in a headless run) does not grow with every enable.
TEST(EnabledList, KeepsEnableOrderAndStaysAsLongAsItsItemsWhenNotRead) {
    Item a, b, c;
    List::Add(&a);
    List::Add(&b);
    List::Add(&c);
    List::Add(&a);  // listed already: keeps its place
    List::Remove(&b);
    std::vector<Item*> seen;
    for (const auto& e : List::entries()) seen.push_back(e.item);
    EXPECT_EQ(seen, (std::vector<Item*>{&a, &c}));

    for (int i = 0; i < 10000; ++i) {
        List::Add(&b);
        List::Remove(&b);
    }
    EXPECT_LT(List::entries().capacity(), 64u);
    List::Remove(&a);
    List::Remove(&c);
    EXPECT_TRUE(List::entries().empty());
}

}  // namespace
