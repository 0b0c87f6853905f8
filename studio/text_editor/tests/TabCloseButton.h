#pragma once
// The close button of a tab of the tabbed program area, clicked as the user clicks it; the window it closes is
// deleted before the test looks.

#include <QCoreApplication>
#include <QMdiArea>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace studio {

inline void ClickTabCloseButton(QMdiArea& workbook, int index) {
    auto* tabs = workbook.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_LT(index, tabs->count());
    QWidget* button = tabs->tabButton(index, QTabBar::RightSide);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace studio
