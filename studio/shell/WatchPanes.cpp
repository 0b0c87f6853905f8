#include "studio/shell/WatchPanes.h"

CVariableComponent::CVariableComponent(QWidget* parent) : QTreeWidget(parent) {
    setHeaderLabels({QStringLiteral("Имя"), QStringLiteral("Значение")});
}

CAutoVariableComponent::CAutoVariableComponent(QWidget* parent) : QTreeWidget(parent) {
    setHeaderLabels({QStringLiteral("Имя"), QStringLiteral("Значение")});
}
