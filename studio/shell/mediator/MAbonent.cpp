/*
 * Gives a subscriber its sending and receiving halves. Send and Post hand messages to the mediator
 * under this subscriber's address and fail without one, while Receive passes an incoming message
 * to the matching handler and turns a served request into its reply.
 */
#include "studio/shell/mediator/MAbonent.h"

#include "studio/shell/mediator/Mediator.h"

namespace studio {

namespace mediator {

MAbonent::~MAbonent() {
    if (mediator_ != nullptr) {
        mediator_->Unsubscribe(*this);
    }
}

bool MAbonent::OnMediatorMessage(MediatorMessage&) {
    return false;
}

bool MAbonent::OnMediatorReply(MediatorMessage&) {
    return true;
}

bool MAbonent::Send(MediatorMessage& message) {
    if (mediator_ == nullptr) {
        return false;
    }
    message.sender = address_;
    mediator_->Deliver(message);
    // Copied out after delivery, so a refusal can still be read through GetLastStatus although
    // Send returned true.
    lastStatus_ = message.status;
    return true;
}

bool MAbonent::Post(const Address& receiver, std::uint32_t code, void* data, std::shared_ptr<const void> payload) {
    if (mediator_ == nullptr) {
        return false;
    }
    return mediator_->DeliverPosted(address_, receiver, code, data, std::move(payload));
}

bool MAbonent::Receive(MediatorMessage& message) {
    if (message.Has(MediatorMessage::Request)) {
        // Nobody answers its own request, not even as the only subscriber of its thread.
        if (message.sender == address_ || !OnMediatorMessage(message)) {
            return false;
        }
        // The request object itself becomes the reply: one sent by A and served by B leaves here
        // with B as sender and A as receiver. The receiver must be overwritten first, while the
        // sender field still holds A.
        message.receiver = message.sender;
        message.sender = address_;
        message.handled = 1;
        message.flags = (message.flags & ~(MediatorMessage::Broadcast | MediatorMessage::Request)) |
                        MediatorMessage::Addressed | MediatorMessage::Reply;
        return true;
    }
    if (message.Has(MediatorMessage::Reply)) {
        return OnMediatorReply(message);
    }
    return false;
}

} // namespace mediator

} // namespace studio
