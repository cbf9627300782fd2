#pragma once
// Drives a modal dialog from inside its own loop: once the dialog has come up, the
// action runs on the active modal widget.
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
        const bool ready = dialog && dialog->isVisible();
        if (ready || ++tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
        if (ready)
            action(dialog);
    });
    timer->start();
}
