/*
 * A frameless test window that, when asked, clips itself to the rounded shape of its full
 * rectangle, owns a TFormShadow bound to itself in the given tint, and tells that shadow of each
 * show and hide before the base handling runs. MoveEvents counts moves so tests can check them.
 */
#pragma once
// A borderless form that hands its show and hide notifications to its shadow, the way
// the program's windows do.
#include <QShowEvent>
#include <QWidget>

#include "BorderlessChrome.h"
#include "FormShadow.h"

class TShadowTestForm : public QWidget {
public:
    explicit TShadowTestForm(const QSize& size, bool rounded = true)
        : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        resize(size);
        if (rounded)
            ApplyRoundedShape(this, QRect(QPoint(0, 0), size));
        Shadow = new TFormShadow;
        Shadow->SetForm(this);
        Shadow->SetShadowColor(ShadowTint);
    }
    // The shadow is created in the constructor and deleted here, so it lives exactly as long as
    // the form.
    ~TShadowTestForm() override { delete Shadow; }

    TFormShadow* Shadow = nullptr;
    int MoveEvents = 0;

protected:
    void showEvent(QShowEvent* e) override
    {
        if (Shadow)
            Shadow->SetShown(true);
        QWidget::showEvent(e);
    }
    void hideEvent(QHideEvent* e) override
    {
        if (Shadow)
            Shadow->SetShown(false);
        QWidget::hideEvent(e);
    }
    void moveEvent(QMoveEvent* e) override
    {
        ++MoveEvents;
        QWidget::moveEvent(e);
    }
};
