/*
 * Keeps the sinks of one outgoing interface and calls them for each event. Advise stores a sink
 * under a new cookie and Unadvise removes it, both under the mutex, and each then publishes the
 * list's size to the atomic that Advised reads without locking. ForEachSink copies the list under
 * the mutex but calls the sinks with the mutex free, so a sink can re-enter Advise or Unadvise
 * without a deadlock.
 */
#include "platform/com/ConnectionPoint.h"

#include <algorithm>

namespace com {

HRESULT ConnectionPointBase::QueryInterface(const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT ConnectionPointBase::GetConnectionInterface(IID* iid) {
    if (!iid)
        return E_POINTER;
    *iid = iid_;
    return S_OK;
}

HRESULT ConnectionPointBase::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container)
        return E_POINTER;
    container_.AddRef();
    *container = &container_;
    return S_OK;
}

HRESULT ConnectionPointBase::Advise(IUnknown* sink, DWORD* cookie) {
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    ComPtr<IUnknown> sinkInterface;
    // Queries for iid_ itself, because ConnectionPoint::Fire later casts the stored pointer
    // straight to that interface; a plain IUnknown pointer would make the cast invalid.
    if (FAILED(sink->QueryInterface(iid_, sinkInterface.VoidOut())))
        return CONNECT_E_CANNOTCONNECT;
    std::lock_guard lock(mutex_);
    // The first cookie is 1, so the 0 stored above never names a connection; stopping at the
    // maximum keeps the counter from wrapping back to it.
    if (lastCookie_ == UINT32_MAX)
        return CONNECT_E_ADVISELIMIT;
    connections_.push_back({++lastCookie_, std::move(sinkInterface)});
    advised_.store(connections_.size(), std::memory_order_release);
    *cookie = lastCookie_;
    return S_OK;
}

HRESULT ConnectionPointBase::Unadvise(DWORD cookie) {
    ComPtr<IUnknown> released; // released after the lock, in case the sink calls back
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(connections_.begin(), connections_.end(),
                                    [cookie](const Connection& connection) { return connection.cookie == cookie; });
    if (found == connections_.end())
        return CONNECT_E_NOCONNECTION;
    released = std::move(found->sink);
    connections_.erase(found);
    advised_.store(connections_.size(), std::memory_order_release);
    return S_OK;
}

HRESULT ConnectionPointBase::EnumConnections(IEnumConnections** connections) {
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

bool ConnectionPointBase::IsAdvised(DWORD cookie) {
    std::lock_guard lock(mutex_);
    return std::any_of(connections_.begin(), connections_.end(),
                       [cookie](const Connection& connection) { return connection.cookie == cookie; });
}

void ConnectionPointBase::ForEachSink(const std::function<void(IUnknown&)>& call) {
    std::vector<Connection> snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = connections_;
    }
    for (const Connection& connection : snapshot) {
        // Checked again before each call: with sinks 1, 2 and 3 copied, if 1 unadvises 2, the next
        // call goes to 3.
        if (IsAdvised(connection.cookie))
            call(*connection.sink);
    }
}

} // namespace com
