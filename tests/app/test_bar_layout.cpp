// Tests of the selector bar's layout: at every window width from 1024 px up each control is
// whole, inside the bar and clear of every other control.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <memory>

#include "app/main_frame.h"
#include "app/selector_bar.h"
#include "qt/qt_app.h"

namespace {

TEST(BarLayout, ControlsNeverOverlapFrom1024PixelsUp) {
    ensure_qt_application();
    CMainFrame frame(nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    selector_bar* bar = frame.dialog_bar();
    for (const int width : {1024, 1100, 1280, 1600, 1920}) {
        SCOPED_TRACE(width);
        frame.resize(width, 800);
        QApplication::processEvents();
        EXPECT_EQ(frame.width(), width);
        QList<QWidget*> controls;
        for (QWidget* child : bar->findChildren<QWidget*>())
            if (qobject_cast<QComboBox*>(child) || qobject_cast<QPushButton*>(child) ||
                qobject_cast<QLabel*>(child))
                controls << child;
        // 7 lists, 4 編集 and 計算, 7 captions, 8 display-item buttons, 5 times with captions
        ASSERT_EQ(controls.size(), 7 + 5 + 7 + 8 + 10);
        const QRect inside = bar->rect();
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget* control = controls[i];
            const QRect at(control->mapTo(bar, QPoint(0, 0)), control->size());
            const std::string name = control->objectName().toStdString() + " " +
                                     control->property("text").toString().toStdString();
            EXPECT_TRUE(control->isVisible()) << name;
            EXPECT_TRUE(inside.contains(at)) << name;
            // Whole: a text fits its control, a list has at least its template width.
            const QString text = control->property("text").toString();
            EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(text)) << name;
            EXPECT_GE(control->width(), control->minimumWidth()) << name;
            for (qsizetype k = i + 1; k < controls.size(); ++k) {
                const QRect other(controls[k]->mapTo(bar, QPoint(0, 0)), controls[k]->size());
                EXPECT_FALSE(at.intersects(other))
                    << name << " and " << controls[k]->objectName().toStdString() << " "
                    << controls[k]->property("text").toString().toStdString();
            }
        }
    }
}

}  // namespace
