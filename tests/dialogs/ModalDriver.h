#pragma once
// Drives a modal dialog from inside its own loop: once the dialog has come up, the
// action runs on the active modal widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

template <typename Dialog, typename Action>
void WhenModal(Action action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, tries = 0]() mutable {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // Active as well as shown: an activation still queued when the action ends the
        // dialog would land on the hidden dialog and move its focus to the next button.
        const bool ready = dialog && dialog->isVisible() && dialog->isActiveWindow();
        if (ready || ++tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
        if (ready)
            action(dialog);
    });
    timer->start();
}

// A dialog's part found by its object name; a missing part fails the test.
template <typename Part = QWidget>
Part* PartOf(QWidget* dialog, const char* name)
{
    auto* part = dialog->findChild<Part*>(QLatin1String(name));
    EXPECT_NE(part, nullptr) << name;
    return part;
}
