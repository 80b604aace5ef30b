/*
 * Checks how a list of network interfaces becomes one reachability answer, and how that answer is
 * cached or overridden. The table cases hand interface lists straight to Classify. The middle
 * tests ask through Application::internetReachability, with lambdas in place of the machine's
 * interfaces and, where caching matters, of the clock, so they can count how often the machine is
 * asked. The last test reads the interfaces of the machine it runs on.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"

using engine::Application;
using engine::NetworkReachability;
using engine::Reachability;
using Iface = Reachability::Interface;

namespace {

// Each test has an Engine of its own: its probe, clock and settings go with it.
class ReachabilityTest : public ::testing::Test {
  protected:
    engine::Engine e;
};

struct ClassifyCase {
    const char* name;
    std::vector<Iface> interfaces;
    NetworkReachability expected;
};

class Classification : public ReachabilityTest, public ::testing::WithParamInterface<ClassifyCase> {};

TEST_P(Classification, FollowsTheInterfaces) {
    EXPECT_EQ(Reachability::Classify(GetParam().interfaces), GetParam().expected);
}

// The case names below show the order of the flags: up, loopback, has an address, holds a default
// route.
const Iface kLoopback{"lo", true, true, true, false};
const Iface kEthernet{"eth0", true, false, true, false};

// An interface counts when it is up with an address, or when it holds a default route, as tun0
// does while down and without an address. Loopback is left out even with a route. wwan0 and eth0
// have the same flags here, so the name alone decides between carrier and local network. One local
// interface is enough to beat mobile data, even when rmnet0 comes first and has the route.
INSTANTIATE_TEST_SUITE_P(
    Cases, Classification,
    ::testing::Values(
        ClassifyCase{"Nothing", {}, NetworkReachability::NotReachable},
        ClassifyCase{"LoopbackOnly", {kLoopback}, NetworkReachability::NotReachable},
        ClassifyCase{
            "LoopbackWithARoute", {{"lo", true, true, true, true}}, NetworkReachability::NotReachable},
        ClassifyCase{"EthernetUp", {kLoopback, kEthernet}, NetworkReachability::ReachableViaLocalAreaNetwork},
        ClassifyCase{
            "EthernetDown", {{"eth0", false, false, true, false}}, NetworkReachability::NotReachable},
        ClassifyCase{
            "UpWithoutAddress", {{"wlan0", true, false, false, false}}, NetworkReachability::NotReachable},
        ClassifyCase{"DefaultRouteOnly",
                     {{"tun0", false, false, false, true}},
                     NetworkReachability::ReachableViaLocalAreaNetwork},
        ClassifyCase{"MobileData",
                     {kLoopback, {"wwan0", true, false, true, false}},
                     NetworkReachability::ReachableViaCarrierDataNetwork},
        ClassifyCase{"PointToPoint",
                     {{"ppp0", true, false, true, true}},
                     NetworkReachability::ReachableViaCarrierDataNetwork},
        ClassifyCase{"WifiBeatsMobileData",
                     {{"rmnet0", true, false, true, true}, {"wlan0", true, false, true, false}},
                     NetworkReachability::ReachableViaLocalAreaNetwork}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock goes 100.0, 100.5, 101.0. The second question finds an answer half a second old and
// gets it back unchanged, while the third finds it exactly one second old and asks again. These
// values are exact in binary, so the test can sit right on the limit.
TEST_F(ReachabilityTest, TheMachineIsAskedAtMostOnceASecond) {
    double now = 100.0;
    int asked = 0;
    std::vector<Iface> interfaces = {kLoopback};
    // Both lambdas capture by reference, so later changes to now and interfaces are seen without
    // setting them again.
    Reachability::SetClock([&] { return now; });
    Reachability::SetProbe([&] {
        ++asked;
        return interfaces;
    });
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    interfaces.push_back(kEthernet);  // the cable goes in
    now += 0.5;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable)
        << "still the cached answer";
    EXPECT_EQ(asked, 1);
    now += 0.5;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // A repeat at the same instant comes from the cache, which is why the count stays at two.
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(asked, 2);
}

TEST_F(ReachabilityTest, OfflineForcesNoneAndTestsChangeItAtRunTime) {
    int asked = 0;
    Reachability::SetProbe([&] {
        ++asked;
        return std::vector<Iface>{kEthernet};
    });
    engine::ApplicationSettings offline;
    offline.reachability = NetworkReachability::NotReachable;  // --offline
    // A reachability given in the settings acts like a forced value: the probe reports a working
    // eth0, yet the answer is NotReachable.
    Application::Configure(offline);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);

    Reachability::Force(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(asked, 0) << "a forced value never asks the machine";

    // An empty optional lifts the forced value. Nothing has been cached up to here, as the probe
    // was never asked, so the next question reaches it without a clock being set.
    Reachability::Force(std::nullopt);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

// Uses no probe of its own. It expects an interface called "lo", the Linux name for loopback.
TEST_F(ReachabilityTest, TheRealMachineHasALoopbackThatDoesNotCount) {
    const auto interfaces = Reachability::ReadInterfaces();
    bool sawLoopback = false;
    for (const Iface& i : interfaces) sawLoopback = sawLoopback || (i.name == "lo" && i.loopback);
    EXPECT_TRUE(sawLoopback);
    // What else the machine is connected to differs from run to run, so only its loopback
    // interfaces are classified.
    std::vector<Iface> loopbackOnly;
    for (const Iface& i : interfaces)
        if (i.loopback) loopbackOnly.push_back(i);
    EXPECT_EQ(Reachability::Classify(loopbackOnly), NetworkReachability::NotReachable);
}

}  // namespace
