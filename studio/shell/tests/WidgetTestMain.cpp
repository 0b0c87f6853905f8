// The entry of the window tests: a Qt application on the offscreen platform whose thread takes part in the
// mediator, as the IDE's user-interface thread does, and whose stock buttons speak Russian as the IDE's do.
#include "platform/ui/QtTranslations.h"
#include "studio/shell/UserInterfaceMediator.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ui::InstallQtTranslations(application);
    studio::UserInterfaceMediator mediator;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
