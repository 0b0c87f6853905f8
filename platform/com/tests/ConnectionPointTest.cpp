/*
 * Connects logging sinks to a source object and checks which of them hear an event, in what order,
 * and who keeps whom alive. The fixture makes a Source and finds its ITicks connection point;
 * tests advise Listener objects there, call Tick, and compare the shared log. Sinks write to that
 * log both on an event and on destruction, so it shows reference lifetimes as well as calls. The
 * remaining tests cover refused connections and the way back from a connection point to its
 * container.
 */
#include "platform/com/ConnectionPoint.h"

#include "platform/com/Object.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

inline constexpr IID IID_ITicks = com::MakeGuid("{22222222-0000-0000-0000-000000000001}");
inline constexpr IID IID_ITocks = com::MakeGuid("{22222222-0000-0000-0000-000000000002}");
inline constexpr IID IID_ISource = com::MakeGuid("{22222222-0000-0000-0000-000000000003}");

struct ITicks : IUnknown {
    virtual HRESULT OnTick(LONG value) = 0;
};
struct ITocks : IUnknown {
    virtual HRESULT OnTock() = 0;
};
struct ISource : IUnknown {};

} // namespace

VELMOR_INTERFACE_ID(ITicks, IID_ITicks);
VELMOR_INTERFACE_ID(ITocks, IID_ITocks);
VELMOR_INTERFACE_ID(ISource, IID_ISource);

namespace {

// Has two outgoing interfaces, so the tests can check that a sink on one point does not count for
// the other. The public methods wrap Fire and Advised for use from the tests.
class Source final : public com::Object<ISource, com::ConnectionPointContainer<ITicks, ITocks>> {
public:
    void Tick(LONG value) {
        // The lambda drops the HRESULT of the sink, so a failure code from a sink does not reach
        // the caller of Tick.
        Fire<ITicks>([value](ITicks& sink) { sink.OnTick(value); });
    }
    void Tock() {
        Fire<ITocks>([](ITocks& sink) { sink.OnTock(); });
    }
    bool TicksAdvised() { return Advised<ITicks>(); }
    bool TocksAdvised() { return Advised<ITocks>(); }
};

// A sink that logs each event it gets under its name and may act during the call.
class Listener final : public com::Object<ITicks> {
public:
    Listener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // Writes to the log while being destroyed, so the log must outlive each Listener.
    ~Listener() override { log_.push_back(name_ + " destroyed"); }

    HRESULT OnTick(LONG value) override {
        log_.push_back(name_ + " " + std::to_string(value));
        // An empty std::function throws when called, and most tests leave this one unset. The
        // event is logged before the action runs, so the log shows the event ahead of whatever the
        // action causes.
        if (onTick)
            onTick();
        return S_OK;
    }

    std::function<void()> onTick;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class ConnectionPointTest : public ::testing::Test {
protected:
    // The members are already initialised when this body runs, so source exists here. Finding the
    // point goes through the container interface, as a client would do it.
    ConnectionPointTest() {
        com::ComPtr<IConnectionPointContainer> container;
        EXPECT_EQ(source.As(container), S_OK);
        EXPECT_EQ(container->FindConnectionPoint(IID_ITicks, &ticks), S_OK);
    }

    DWORD Advise(const com::ComPtr<Listener>& listener) {
        DWORD cookie = 0;
        EXPECT_EQ(ticks->Advise(static_cast<ITicks*>(listener.Get()), &cookie), S_OK);
        return cookie;
    }

    // Declared first so that it is destroyed last: members go in reverse order, and releasing
    // ticks and source can destroy sinks that still write to the log.
    std::vector<std::string> log;
    com::ComPtr<Source> source = com::MakeObject<Source>();
    com::ComPtr<IConnectionPoint> ticks;
};

TEST_F(ConnectionPointTest, FiresToSinksInConnectionOrder) {
    auto first = com::MakeObject<Listener>("first", log);
    auto second = com::MakeObject<Listener>("second", log);
    auto third = com::MakeObject<Listener>("third", log);
    const DWORD firstCookie = Advise(first);
    Advise(second);
    const DWORD thirdCookie = Advise(third);
    EXPECT_NE(firstCookie, thirdCookie);

    // Tick 1 reaches all three. With first gone, tick 2 reaches second and third. Advising first
    // again puts it at the end instead of its old place, so tick 3 runs second, third, first.
    source->Tick(1);
    ASSERT_EQ(ticks->Unadvise(firstCookie), S_OK);
    source->Tick(2);
    Advise(first); // again, now after the others
    source->Tick(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1", "third 1", "second 2", "third 2", "second 3",
                                             "third 3", "first 3"}));
}

TEST_F(ConnectionPointTest, ToleratesUnadviseDuringTheCall) {
    auto first = com::MakeObject<Listener>("first", log);
    auto second = com::MakeObject<Listener>("second", log);
    const DWORD firstCookie = Advise(first);
    const DWORD secondCookie = Advise(second);
    // The first sink drops both connections during its call. The connection point held the only
    // references, so both sinks go away once the firing lets go, and the second is not called.
    first->onTick = [&] {
        ticks->Unadvise(firstCookie);
        ticks->Unadvise(secondCookie);
    };
    first = nullptr;
    second = nullptr;
    source->Tick(7);
    // The three entries are the event and two destructions. Together with the lines checked below,
    // the size proves that no "second 7" was logged. The order of the two destructions is left
    // open, hence the searches.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "first 7");
    EXPECT_NE(std::find(log.begin(), log.end(), "first destroyed"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "second destroyed"), log.end());
    source->Tick(8);
    EXPECT_EQ(log.size(), 3u);
}

// What a source asks before it prepares an event: whether any sink of that point is advised now.
TEST_F(ConnectionPointTest, TellsWhetherASinkIsAdvisedAfterEachAdviseAndUnadvise) {
    auto first = com::MakeObject<Listener>("first", log);
    auto second = com::MakeObject<Listener>("second", log);
    EXPECT_FALSE(source->TicksAdvised());
    const DWORD firstCookie = Advise(first);
    const DWORD secondCookie = Advise(second);
    EXPECT_TRUE(source->TicksAdvised());
    EXPECT_FALSE(source->TocksAdvised());
    ASSERT_EQ(ticks->Unadvise(firstCookie), S_OK);
    EXPECT_TRUE(source->TicksAdvised());
    // The cookie is already spent, so it is refused, and the failed call must leave the second
    // connection in place.
    EXPECT_EQ(ticks->Unadvise(firstCookie), CONNECT_E_NOCONNECTION);
    EXPECT_TRUE(source->TicksAdvised());
    ASSERT_EQ(ticks->Unadvise(secondCookie), S_OK);
    EXPECT_FALSE(source->TicksAdvised());
    source->Tick(4);
    EXPECT_TRUE(log.empty());
}

TEST_F(ConnectionPointTest, RefusesWrongSinksAndCookies) {
    // Starts non-zero so that the check below shows a refused Advise setting the cookie to 0.
    DWORD cookie = 99;
    auto unrelated = com::MakeObject<Source>(); // does not implement ITicks
    EXPECT_EQ(ticks->Advise(static_cast<ISource*>(unrelated.Get()), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(ticks->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(ticks->Unadvise(12345), CONNECT_E_NOCONNECTION);

    com::ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(source.As(container), S_OK);
    com::ComPtr<IConnectionPoint> point;
    // The source implements ISource itself but does not fire it, so there is no connection point
    // for it and the out pointer stays null.
    EXPECT_EQ(container->FindConnectionPoint(IID_ISource, &point), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(point);
}

TEST_F(ConnectionPointTest, KnowsItsInterfaceAndContainer) {
    IID iid = GUID_NULL;
    ASSERT_EQ(ticks->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, IID_ITicks);

    com::ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(ticks->GetConnectionPointContainer(&container), S_OK);
    com::ComPtr<IConnectionPoint> tocks;
    ASSERT_EQ(container->FindConnectionPoint(IID_ITocks, &tocks), S_OK);
    tocks->GetConnectionInterface(&iid);
    EXPECT_EQ(iid, IID_ITocks);

    // Interface pointers of one object may differ, so identity is compared through IUnknown.
    // Equality here shows that the container reached from the point is the source itself.
    com::ComPtr<IUnknown> identity, sourceIdentity;
    ASSERT_EQ(container.As(identity), S_OK);
    ASSERT_EQ(source.As(sourceIdentity), S_OK);
    EXPECT_EQ(identity, sourceIdentity);
}

TEST_F(ConnectionPointTest, ConnectionPointKeepsItsObjectAlive) {
    auto listener = com::MakeObject<Listener>("listener", log);
    Advise(listener);
    // Holds no reference. It stays valid after source is cleared only because ticks keeps the
    // object alive, and must not be used once ticks is cleared.
    Source* raw = source.Get();
    source = nullptr; // the connection point still holds the object
    raw->Tick(5);
    EXPECT_EQ(log, (std::vector<std::string>{"listener 5"}));
    ticks = nullptr; // the last reference: the object goes, and releases its sinks
    // Two means the test's own reference plus this one, so the connection's reference has been
    // released. The Release that follows restores the count.
    EXPECT_EQ(listener->AddRef(), 2u);
    listener->Release();
}

} // namespace
