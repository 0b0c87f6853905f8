#pragma once
// Connection points: how an object calls back the clients that listen to it. A client finds the
// point of an outgoing (event) interface through the object's IConnectionPointContainer and
// advises its sink there; the object then fires each event to every sink in connection order.
//
//     class Translator final
//         : public com::Object<IVelmorTranslator, com::ConnectionPointContainer<IVelmorTranslatorError>> {
//         void Report(...) { Fire<IVelmorTranslatorError>([&](IVelmorTranslatorError& sink) { sink.OnError(...); }); }
//     };

#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

#include <atomic>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <tuple>
#include <vector>

inline constexpr IID IID_IConnectionPoint = com::MakeGuid("{B196B286-BAB4-101A-B69C-00AA00341D07}");
inline constexpr IID IID_IConnectionPointContainer = com::MakeGuid("{B196B284-BAB4-101A-B69C-00AA00341D07}");

// Enumerators of connections and of connection points are not offered (E_NOTIMPL).
struct IEnumConnections;
struct IEnumConnectionPoints;
struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;
};

struct IConnectionPointContainer : IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    virtual HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point) = 0;
};

VELMOR_INTERFACE_ID(IConnectionPoint, IID_IConnectionPoint);
VELMOR_INTERFACE_ID(IConnectionPointContainer, IID_IConnectionPointContainer);

namespace com {

// The connection point of one outgoing interface, living inside its container: it shares the
// container's reference count, so it lives exactly as long as the object it belongs to.
class ConnectionPointBase : public IConnectionPoint {
public:
    ConnectionPointBase(IConnectionPointContainer& container, const IID& iid) : container_(container), iid_(iid) {}
    ConnectionPointBase(const ConnectionPointBase&) = delete;
    ConnectionPointBase& operator=(const ConnectionPointBase&) = delete;

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return container_.AddRef(); }
    ULONG Release() override { return container_.Release(); }

    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    // Keeps the sink's interface of this point; the cookies grow and are never reused.
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

    const IID& Iid() const { return iid_; }
    // Whether a sink is advised now, without taking the lock: an event fired every cycle costs nothing
    // while no one listens.
    bool Advised() const { return advised_.load(std::memory_order_acquire) != 0; }

protected:
    // Calls `call` with each sink advised now, in connection order. The list is taken before the
    // first call and every sink is held during its call, so a sink may advise or unadvise (itself
    // or another) from inside; a sink unadvised meanwhile is not called.
    void ForEachSink(const std::function<void(IUnknown&)>& call);

private:
    struct Connection {
        DWORD cookie;
        ComPtr<IUnknown> sink; // the sink's pointer of the point's interface
    };

    bool IsAdvised(DWORD cookie);

    IConnectionPointContainer& container_;
    const IID& iid_;
    std::mutex mutex_;
    std::vector<Connection> connections_;
    std::atomic<std::size_t> advised_{0};
    DWORD lastCookie_ = 0;
};

template <class Sink> class ConnectionPoint final : public ConnectionPointBase {
public:
    explicit ConnectionPoint(IConnectionPointContainer& container) : ConnectionPointBase(container, IidOf<Sink>()) {}

    template <class Call> void Fire(Call&& call) {
        if (Advised()) {
            ForEachSink([&call](IUnknown& sink) { call(static_cast<Sink&>(sink)); });
        }
    }
};

// IConnectionPointContainer with one connection point per outgoing interface listed; list it
// among the bases of com::Object.
template <class... Sinks> class ConnectionPointContainer : public IConnectionPointContainer {
public:
    using ExposedInterface = IConnectionPointContainer;

    ConnectionPointContainer() : points_(Container<Sinks>()...) {}

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override {
        if (points)
            *points = nullptr;
        return E_NOTIMPL;
    }

    HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point) override {
        if (!point)
            return E_POINTER;
        *point = nullptr;
        for (ConnectionPointBase* candidate : {static_cast<ConnectionPointBase*>(&Point<Sinks>())...}) {
            if (candidate->Iid() == iid) {
                candidate->AddRef();
                *point = candidate;
                return S_OK;
            }
        }
        return CONNECT_E_NOCONNECTION;
    }

protected:
    // Fires an event of the outgoing interface `Sink`: `call(Sink&)` for each advised sink.
    template <class Sink, class Call> void Fire(Call&& call) { Point<Sink>().Fire(std::forward<Call>(call)); }
    template <class Sink> bool Advised() { return Point<Sink>().Advised(); }

private:
    template <class Sink> ConnectionPoint<Sink>& Point() { return std::get<ConnectionPoint<Sink>>(points_); }
    // One reference to this container for each point, to build them all in place.
    template <class Sink> IConnectionPointContainer& Container() { return *this; }

    std::tuple<ConnectionPoint<Sinks>...> points_;
};

} // namespace com
