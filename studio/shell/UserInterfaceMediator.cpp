/*
 * Forwards the mediator's wake-ups as posted Qt events, so that its messages are dispatched from
 * the event loop.
 */
#include "studio/shell/UserInterfaceMediator.h"

#include "studio/shell/mediator/Mediator.h"

#include <QCoreApplication>
#include <QEvent>

namespace studio {

namespace {

QEvent::Type WakeUpType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

UserInterfaceMediator::UserInterfaceMediator() {
    // postEvent may be called from any thread and takes ownership of the event, hence the heap
    // allocation. The callback holds this object, so the destructor unregisters.
    mediator::Mediator::Instance().RegisterThread(
        [this] { QCoreApplication::postEvent(this, new QEvent(WakeUpType())); });
}

UserInterfaceMediator::~UserInterfaceMediator() {
    mediator::Mediator::Instance().UnregisterThread();
}

void UserInterfaceMediator::customEvent(QEvent* event) {
    if (event->type() == WakeUpType()) {
        mediator::Mediator::Instance().DispatchThreadMessage(mediator::Mediator::WakeUpMessage());
    }
}

} // namespace studio
