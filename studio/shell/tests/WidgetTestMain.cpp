// The entry of the window tests: a Qt application on the offscreen platform whose thread takes part in the
// mediator, as the IDE's user-interface thread does.
#include "studio/shell/UserInterfaceMediator.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    studio::UserInterfaceMediator mediator;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
