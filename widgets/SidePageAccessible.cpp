/*
 * Presents a TSidePageControl to assistive technology as a page tab list. Its children are one
 * PageTab per tab, followed by the current page's widget. Tabs have no QObject of their own, so
 * each tab gets a TTabAccessible registered with QAccessible and cached by index, and the list's
 * interface deletes them when it goes. Tab state and geometry are read live from the control on
 * every query, so they follow changes to the current tab, the focus and whether the control is
 * enabled.
 */
#include "SidePageAccessible.h"

#include <QAccessibleWidget>
#include <QMap>
#include <QPointer>
#include <QWindow>

#include "SidePageControl.h"

namespace {

class TTabAccessible : public QAccessibleInterface {
public:
    TTabAccessible(TSidePageControl* control, int index) : FControl(control), FIndex(index) {}

    // A tab is valid only while its control exists and its index is below the tab count; the
    // QPointer turns null once the control is destroyed.
    bool isValid() const override { return FControl && FIndex < FControl->Count(); }
    // With no object to look it up by, the tab interface is reachable only through the id it is
    // registered under.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FControl ? FControl->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FControl); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && FControl ? FControl->TabCaption(FIndex) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!FControl)
            return {};
        const QRect tab = FControl->TabRect(FIndex);
        // TabRect is in the control's coordinates, but assistive technology expects screen
        // coordinates, so only the corner is mapped and the size kept.
        return QRect(FControl->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        if (FControl) {
            // Only the current tab is selected, and it counts as focused just while the control
            // itself holds keyboard focus.
            const bool current = FControl->CurrentIndex() == FIndex;
            s.selected = current;
            s.focusable = true;
            s.focused = current && FControl->hasFocus();
            s.disabled = !FControl->isEnabled();
        }
        return s;
    }

private:
    QPointer<TSidePageControl> FControl;
    int FIndex;
};

class TSidePageAccessible : public QAccessibleWidget {
public:
    explicit TSidePageAccessible(TSidePageControl* control) : QAccessibleWidget(control, QAccessible::PageTabList) {}
    ~TSidePageAccessible() override
    {
        for (QAccessible::Id id : std::as_const(FTabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    // When the current index has no page, only the tabs are counted.
    int childCount() const override { return Control()->Count() + (Shown() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        if (index >= 0 && index < Control()->Count())
            return Tab(index);
        if (index == Control()->Count() && Shown())
            return QAccessible::queryAccessibleInterface(Shown());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return Control()->hasFocus() ? Tab(Control()->CurrentIndex()) : QAccessibleWidget::focusChild();
    }

private:
    TSidePageControl* Control() const { return static_cast<TSidePageControl*>(widget()); }
    QWidget* Shown() const { return Control()->Page(Control()->CurrentIndex()); }
    QAccessibleInterface* Tab(int index) const
    {
        if (index < 0)
            return nullptr;
        // Interfaces are made on first request and then reused, so repeated queries for a tab
        // return the same object.
        if (!FTabs.contains(index))
            FTabs.insert(index, QAccessible::registerAccessibleInterface(new TTabAccessible(Control(), index)));
        return QAccessible::accessibleInterface(FTabs.value(index));
    }

    mutable QMap<int, QAccessible::Id> FTabs;
};

} // namespace

QAccessibleInterface* SidePageAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TSidePageControl") && object && object->isWidgetType())
        return new TSidePageAccessible(static_cast<TSidePageControl*>(object));
    return nullptr;
}
