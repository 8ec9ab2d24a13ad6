#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "kavrel/platform/core/exception.h"
#include "kavrel/qt/text.h"

namespace kavrel::test {

/// Works the next modal window as soon as it is open. One that is left open is closed.
inline void WhenModal(std::function<void(QWidget&)> work) {
    QTimer::singleShot(0, [work = std::move(work)] {
        const QPointer<QWidget> window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // Widgets answer the activation a moment later.
        QApplication::processEvents();
        EXPECT_NO_THROW(work(*window));
        if (window != nullptr && window->isVisible()) window->close();
    });
}

/// Answers the next file dialog, and then works the modal window that follows it, if one is to.
inline void WhenAskedForFile(const CString& path, std::function<void(QWidget&)> next = {}) {
    WhenModal([path, next = std::move(next)](QWidget& chooser) {
        chooser.findChild<QLineEdit*>("fileNameEdit")->setText(ToQPath(path));
        static_cast<QDialog&>(chooser).accept();
        if (next) WhenModal(next);
    });
}

/// The widget of a dialog's control.
template <class Widget = QWidget>
Widget* Control(const QWidget& dialog, int id) {
    auto* widget = dialog.findChild<Widget*>(QString::number(id));
    if (widget == nullptr) throw CException("no such widget: " + std::to_string(id));
    return widget;
}

/// Clicks whichever widget a person would hit at the start of the control.
inline void Click(QWidget& dialog, int id) {
    const QRect place = Control(dialog, id)->geometry();
    const QPoint point(place.left() + place.height() / 2, place.center().y());
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, point);
}

/// Goes to the widget that has the focus.
inline void PressKey(QWidget& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(dialog.windowHandle(), key, modifiers);
}

/// Saves a picture for a person to look at, when KAVREL_SCREENSHOTS names a folder.
inline void Screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("KAVREL_SCREENSHOTS");
    if (!folder.isEmpty()) window.grab().save(folder + '/' + name + ".png");
}

}  // namespace kavrel::test
