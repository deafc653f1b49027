// Event listener lists are snapshots: changes during a raise affect only later raises.
#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TypeName.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Holds plain pointers to the log and the event, so both must outlive it. OnValue records once and
// then takes itself off the event, while Plain stays registered.
struct Listener {
    std::vector<int>* log;
    Event<int>* event;
    void OnValue(int value) {
        log->push_back(value);
        // Changes the listener list while the event is still going through it.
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
    // Both listeners get the 1, although the first removes itself before the second is called. By
    // the second raise nobody is left, so no 2 appears.
    EXPECT_THAT(log, ElementsAre(1, 1));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, ListenerAddedDuringARaiseJoinsTheNextOne) {
    Event<int> event;
    std::vector<int> log;
    event.Add([&](int v) {
        log.push_back(v);
        // The check for 1 adds the inner listener once only. It misses the raise that added it, so
        // there is no 10, and the next raise logs 2 and then 20.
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
    // Removal has to match both the target and the method. OnValue was never added for `a`, so its
    // Plain stays.
    event.Remove(&a, &Listener::OnValue);  // other method: nothing removed
    event.Remove(&b, &Listener::Plain);
    event.Invoke(1);
    event.Remove(token);
    event.Invoke(2);
    // The first raise reaches `a` (101) and the lambda (-1). Once the token is removed too, the
    // second reaches only `a` (102).
    EXPECT_THAT(log, ElementsAre(101, -1, 102));
}

TEST(EventTest, RaisingWithoutListenersDoesNothing) {
    Event<> event;
    event.Invoke();
    EXPECT_FALSE(event.HasListeners());
}

// Listens through connections it owns, as a game object does.
struct Owner {
    std::vector<int>* log;
    int id;
    // Destroying these handles ends the registrations, so the owner needs no removal code in a
    // destructor.
    std::vector<Connection> connections;
    // The id makes the log readable: owner 2 receiving 1 writes 201.
    void OnValue(int value) { log->push_back(id * 100 + value); }
};

TEST(ConnectionTest, AnOwnerThatGoesFirstIsNoLongerCalled) {
    Event<int> event;
    std::vector<int> log;
    auto first = std::make_unique<Owner>(Owner{&log, 1, {}});
    Owner second{&log, 2, {}};
    // Connected only after the owner has its final address, because the event is given a pointer
    // to it.
    first->connections.push_back(event.Connect(first.get(), &Owner::OnValue));
    second.connections.push_back(event.Connect(&second, &Owner::OnValue));
    second.connections.push_back(event.Connect([&](int v) { log.push_back(-v); }));
    event.Invoke(1);

    first.reset();
    event.Invoke(2);
    second.connections.clear();
    event.Invoke(3);

    // The first raise reaches all three listeners. After the first owner is gone the second raise
    // gives 202 and -2, and after the clear the third gives nothing.
    EXPECT_THAT(log, ElementsAre(101, 201, -1, 202, -2));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(ConnectionTest, AConnectionOutlivingItsEventDisconnectsSafely) {
    std::vector<int> log;
    Owner owner{&log, 1, {}};
    {
        // The inner block destroys the event while the owner still holds its connection. From then
        // on the handle must report itself unconnected, and both disconnecting and destroying it
        // must do nothing.
        Event<int> event;
        owner.connections.push_back(event.Connect(&owner, &Owner::OnValue));
        EXPECT_TRUE(owner.connections[0].Connected());
        event.Invoke(5);
    }
    EXPECT_FALSE(owner.connections[0].Connected());
    owner.connections[0].Disconnect();
    owner.connections.clear();
    EXPECT_THAT(log, ElementsAre(105));
}

TEST(ConnectionTest, ADisconnectDuringARaiseSkipsThatListenerForTheRestOfIt) {
    Event<int> event;
    std::vector<int> log;
    // Declared before it is connected so that the lambda can refer to it; it has its value by the
    // time the event is raised.
    Connection self;
    auto later = std::make_unique<Owner>(Owner{&log, 3, {}});
    self = event.Connect([&](int v) {
        log.push_back(v);
        self.Disconnect();  // itself: the raise goes on
        later.reset();      // another owner, further down the list, goes in the middle of the raise
    });
    Connection plain = event.Connect([&](int v) { log.push_back(10 + v); });
    later->connections.push_back(event.Connect(later.get(), &Owner::OnValue));
    event.Invoke(1);
    event.Invoke(2);

    // Owner 3 is destroyed before its turn comes, so no 301 appears; calling it would use freed
    // memory. The second raise reaches only `plain`, which gives 12.
    EXPECT_THAT(log, ElementsAre(1, 11, 12));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(ConnectionTest, MovingKeepsTheRegistrationAndAssigningOverDisconnectsTheOldOne) {
    Event<int> event;
    std::vector<int> log;
    Connection a = event.Connect([&](int v) { log.push_back(v); });
    Connection moved = std::move(a);
    EXPECT_FALSE(a.Connected());
    a.Disconnect();  // the moved-from handle holds nothing
    event.Invoke(1);

    // Assigning a new connection drops the one held before, so the second raise logs 12 without a
    // 2 from the first listener.
    moved = event.Connect([&](int v) { log.push_back(10 + v); });
    event.Invoke(2);
    std::vector<Connection> grown;
    for (int i = 0; i < 20; ++i)
        grown.push_back(event.Connect([](int) {}));  // reallocations move the handles
    // The handles were made on the old event object, so the registrations and their link back must
    // move along with it. The checks below disconnect through them.
    Event<int> relocated = std::move(event);
    relocated.Invoke(3);
    // Assigning an empty handle also disconnects, so the last raise logs nothing and the 20 silent
    // listeners remain.
    moved = Connection();
    relocated.Invoke(4);

    EXPECT_THAT(log, ElementsAre(1, 12, 13));
    EXPECT_EQ(relocated.Count(), 20u);
    grown.clear();
    EXPECT_EQ(relocated.Count(), 0u);
}

}  // namespace

namespace Tractor {
struct UpgradeModel {};
}  // namespace Tractor

TEST(TypeNameTest, GivesTheDottedFullName) {
    // The C++ scope marks become dots, and the template argument in the next case stays in its
    // angle brackets.
    EXPECT_EQ(TypeName<Tractor::UpgradeModel>(), "Tractor.UpgradeModel");
    EXPECT_EQ(TypeName<Norix::Event<int>>(), "Norix.Event<int>");
}
