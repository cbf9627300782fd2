/*
 * Three small painted widgets for the skinned dialogs. A label draws its caption twice to give it
 * a shadow. A link label opens its URL through the desktop when left-clicked. A separator fills
 * its whole rectangle with a horizontal gradient.
 */
#include "AboutWidgets.h"

#include <QDesktopServices>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

TShadowTextLabel::TShadowTextLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TShadowTextLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(QColor(20, 70, 110));
    // The dark copy goes first, one pixel down and right, so the white text drawn next covers all
    // of it but its lower-right edge.
    p.drawText(rect().translated(1, 1), alignment(), text());
    p.setPen(Qt::white);
    p.drawText(rect(), alignment(), text());
}

TUrlLabel::TUrlLabel(const QString& caption, const QUrl& target, QWidget* parent)
    : QLabel(caption, parent), FTarget(target)
{
    setCursor(Qt::PointingHandCursor);
    QPalette pal = palette();
    // The caption colour is copied once, at construction, from the palette's highlight colour.
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Highlight));
    setPalette(pal);
}

void TUrlLabel::mousePressEvent(QMouseEvent* event)
{
    // An invalid target, such as an empty QUrl, makes a click do nothing. The press is accepted
    // either way, so it never reaches the parent.
    if (event->button() == Qt::LeftButton && FTarget.isValid())
        QDesktopServices::openUrl(FTarget);
    event->accept();
}

TGradientSeparator::TGradientSeparator(QWidget* parent) : QWidget(parent) {}

void TGradientSeparator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient line(0, 0, width(), 0);
    // The line is transparent at both ends and pale blue-grey in the middle, so it fades out
    // towards the edges.
    line.setColorAt(0, QColor(255, 255, 255, 0));
    line.setColorAt(0.5, QColor(210, 225, 235));
    line.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(rect(), line);
}
