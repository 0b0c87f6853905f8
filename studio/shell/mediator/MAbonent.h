#pragma once
// A subscriber of the mediator: an object that handles requests by code and sends its own. It belongs to the
// thread it subscribed on; requests for it are handled there.

#include "studio/shell/mediator/MediatorMessage.h"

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
