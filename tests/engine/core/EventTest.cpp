// Event listener lists are snapshots: changes during a raise affect only later raises.
#include <gmock/gmock.h>

#include "engine/core/Event.h"
#include "engine/core/TypeName.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

struct Listener {
    std::vector<int>* log;
    Event<int>* event;
    void OnValue(int value) {
        log->push_back(value);
        event->Remove(this, &Listener::OnValue);
    }
    void Plain(int value) { log->push_back(100 + value); }
};

TEST(EventTest, ListenerRemovingItselfDuringARaiseDoesNotDisturbIt) {
    Event<int> event;
    std::vector<int> log;
    Listener first{&log, &event}, second{&log, &event};
    event.Add(&first, &Listener::OnValue);
    event.Add(&second, &Listener::OnValue);
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_THAT(log, ElementsAre(1, 1));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, ListenerAddedDuringARaiseJoinsTheNextOne) {
    Event<int> event;
    std::vector<int> log;
    event.Add([&](int v) {
        log.push_back(v);
        if (v == 1) event.Add([&](int w) { log.push_back(10 * w); });
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_THAT(log, ElementsAre(1, 2, 20));
}

TEST(EventTest, RemovalIsByTargetAndMethodOrByToken) {
    Event<int> event;
    std::vector<int> log;
    Listener a{&log, &event}, b{&log, &event};
    event.Add(&a, &Listener::Plain);
    event.Add(&b, &Listener::Plain);
    const EventToken token = event.Add([&](int v) { log.push_back(-v); });
    event.Remove(&a, &Listener::OnValue);  // other method: nothing removed
    event.Remove(&b, &Listener::Plain);
    event.Invoke(1);
    event.Remove(token);
    event.Invoke(2);
    EXPECT_THAT(log, ElementsAre(101, -1, 102));
}

TEST(EventTest, RaisingWithoutListenersDoesNothing) {
    Event<> event;
    event.Invoke();
    EXPECT_FALSE(event.HasListeners());
}

}  // namespace

namespace Tractor {
struct UpgradeModel {};
}  // namespace Tractor

TEST(TypeNameTest, GivesTheDottedFullName) {
    EXPECT_EQ(TypeName<Tractor::UpgradeModel>(), "Tractor.UpgradeModel");
    EXPECT_EQ(TypeName<Norix::Event<int>>(), "Norix.Event<int>");
}
