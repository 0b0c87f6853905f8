/*
 * Sets up the two watch trees, each with a name and a value column and no rows of its own.
 */
#include "studio/shell/WatchPanes.h"

namespace studio {

CVariableComponent::CVariableComponent(QWidget* parent) : QTreeWidget(parent) {
    setHeaderLabels({QStringLiteral("Имя"), QStringLiteral("Значение")});
}

CAutoVariableComponent::CAutoVariableComponent(QWidget* parent) : QTreeWidget(parent) {
    setHeaderLabels({QStringLiteral("Имя"), QStringLiteral("Значение")});
}

} // namespace studio
