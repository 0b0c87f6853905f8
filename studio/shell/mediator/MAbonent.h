#pragma once
// A subscriber of the mediator: an object that handles requests by code and sends its own. It belongs to the
// thread it subscribed on; requests for it are handled there.

#include "studio/shell/mediator/MediatorMessage.h"

#include <memory>

namespace studio {

namespace mediator {

class Mediator;

class MAbonent {
public:
    MAbonent() = default;
    MAbonent(const MAbonent&) = delete;
    MAbonent& operator=(const MAbonent&) = delete;
    // Unsubscribes when still subscribed.
    virtual ~MAbonent();

    // Handles a request; true for the codes this subscriber serves.
    virtual bool OnMediatorMessage(MediatorMessage& message);
    // A reply addressed to this subscriber.
    virtual bool OnMediatorReply(MediatorMessage& message);

    // Stamps this subscriber as the sender and returns when the message has been handled or refused
    // everywhere; false only when this subscriber is not subscribed. The results are in the payload.
    bool Send(MediatorMessage& message);
    // Queues an addressed request for the receiver's thread and returns at once; `payload` keeps what `data`
    // points into until the request has been handled there. Requests one sender posts to one thread are handled
    // in the order posted, and before any later request of that sender; one for a subscriber of the sender's own
    // thread is handled at once. False when the receiver's thread is gone.
    bool Post(const Address& receiver, std::uint32_t code, void* data, std::shared_ptr<const void> payload);
    // The delivery of a message to this subscriber.
    bool Receive(MediatorMessage& message);

    const Address& GetAddress() const { return address_; }
    Mediator* GetMediator() const { return mediator_; }
    std::uint32_t GetLastStatus() const { return lastStatus_; }

private:
    friend class Mediator;

    Mediator* mediator_ = nullptr;
    Address address_;
    std::uint32_t lastStatus_ = 0;
};

} // namespace mediator

} // namespace studio
