#pragma once
// Registers the user-interface thread with the mediator so that its wake-ups travel through Qt's event loop:
// requests from the debugger thread are served whenever the loop runs.

#include <QObject>

namespace studio {

class UserInterfaceMediator : public QObject {
public:
    // Registers the calling thread, which must be the one running the event loop.
    UserInterfaceMediator();
    ~UserInterfaceMediator() override;

protected:
    void customEvent(QEvent* event) override;
};

} // namespace studio
