/*
 * Presents a TMarkerImage to assistive technology as a slider. TMarkerImage installs the factory,
 * which makes one interface per marker widget. Reads come straight from the value, bounds and text
 * the marker stores. Writes only ask for a change through the marker's signals and never move it
 * directly.
 */
#include "MarkerAccessible.h"

#include <QAccessibleWidget>

#include "MarkerImage.h"

namespace {

class TMarkerAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TMarkerAccessible(TMarkerImage* marker) : QAccessibleWidget(marker, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The value interface is this object itself, and other interface types go to the widget
        // base.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Marker()->ValueText() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            Marker()->AskForValueText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QVariant currentValue() const override { return Marker()->Value(); }
    void setCurrentValue(const QVariant& value) override
    {
        bool number = false;
        const qint64 ms = value.toLongLong(&number);
        // A value that does not convert to a whole number is ignored, and no request is sent.
        if (number)
            Marker()->AskForValue(ms);
    }
    QVariant maximumValue() const override { return Marker()->Maximum(); }
    QVariant minimumValue() const override { return Marker()->Minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    TMarkerImage* Marker() const { return static_cast<TMarkerImage*>(widget()); }
};

}  // namespace

QAccessibleInterface* MarkerAccessibleFactory(const QString& className, QObject* object)
{
    // Returning null for any other class lets Qt try other factories and its built-in interfaces.
    if (className == QLatin1String("TMarkerImage") && object && object->isWidgetType())
        return new TMarkerAccessible(static_cast<TMarkerImage*>(object));
    return nullptr;
}
