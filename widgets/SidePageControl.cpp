/*
 * TSidePageControl keeps its captions in FCaptions and its pages in the stacked widget FPages, one
 * caption per page, and AddPage appends to both together. Count reads the captions, while
 * CurrentIndex reads the stack. TabRect lays the tabs out from caption widths, and painting, mouse
 * presses and arrow keys all go through it. Every switch of page goes through SetCurrentIndex,
 * which repaints, sends an accessibility Selection event and emits CurrentChanged.
 */
#include "SidePageControl.h"

#include "FocusMark.h"
#include "SidePageAccessible.h"

#include <QAccessible>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>

TSidePageControl::TSidePageControl(QWidget* parent)
    : QWidget(parent), FPages(new QStackedWidget(this)), FFrame(palette().color(QPalette::Mid))
{
    setFocusPolicy(Qt::StrongFocus);
    // The static local runs its lambda once per process, on the first control built, so the
    // factory is installed only once however many controls exist.
    static const bool accessible = [] {
        QAccessible::installFactory(&SidePageAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    // The stack sits right of the tab column and one pixel inside the frame: a 300×200 control
    // gives a 275×198 page at (24, 1). resizeEvent repeats this.
    FPages->setGeometry(TabSize + 1, 1, width() - TabSize - 2, height() - 2);
    FPages->setAutoFillBackground(true);
    // A white Window colour together with auto-fill gives every page a white ground, matching the
    // current tab's fill.
    QPalette white = FPages->palette();
    white.setColor(QPalette::Window, Qt::white);
    FPages->setPalette(white);
}

void TSidePageControl::AddPage(QWidget* page, const QString& caption)
{
    FPages->addWidget(page);
    FCaptions.append(caption);
    update();
}

void TSidePageControl::SetTabCaption(int index, const QString& caption)
{
    // The index must lie within 0 .. Count() - 1.
    FCaptions[index] = caption;
    update();
}

// An out-of-range index gives an empty string here.
QString TSidePageControl::TabCaption(int index) const { return FCaptions.value(index); }
int TSidePageControl::Count() const { return int(FCaptions.size()); }
int TSidePageControl::CurrentIndex() const { return FPages->currentIndex(); }
QWidget* TSidePageControl::Page(int index) const { return FPages->widget(index); }

void TSidePageControl::SetCurrentIndex(int index)
{
    // Out-of-range indices and the current index do nothing, so CurrentChanged comes only for real
    // switches and arrow keys stop at either end.
    if (index < 0 || index >= Count() || index == CurrentIndex())
        return;
    FPages->setCurrentIndex(index);
    update();
    // Assistive technology hears of the page switch.
    QAccessibleEvent switched(this, QAccessible::Selection);
    QAccessible::updateAccessibility(&switched);
    emit CurrentChanged(index);
}

void TSidePageControl::SetFrameColour(const QColor& colour)
{
    FFrame = colour;
    update();
}

QRect TSidePageControl::TabRect(int index) const
{
    // Each tab is as long as its caption needs; captions run vertically.
    const QFontMetrics metrics(font());
    // Tabs start 4 pixels down, each its caption width plus 18: captions 40 and 60 wide give tab 0
    // at 4 (length 58) and tab 1 at 62 (length 78).
    int top = 4;
    for (int i = 0; i < index; ++i)
        top += metrics.horizontalAdvance(FCaptions[i]) + 18;
    const int length = metrics.horizontalAdvance(FCaptions.value(index)) + 18;
    return QRect(0, top, TabSize + 1, length);
}

void TSidePageControl::changeEvent(QEvent* event)
{
    // Caption widths, and with them every tab rectangle, depend on the font.
    if (event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

void TSidePageControl::resizeEvent(QResizeEvent* event)
{
    FPages->setGeometry(TabSize + 1, 1, width() - TabSize - 2, height() - 2);
    QWidget::resizeEvent(event);
}

void TSidePageControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frame = isEnabled() ? FFrame : QColor(170, 170, 170);
    for (int i = 0; i < Count(); ++i) {
        // The half-pixel shift puts the 1-pixel pen on pixel centres, so antialiased edges stay
        // sharp.
        const QRectF tab = QRectF(TabRect(i)).adjusted(0.5, 0.5, 0, -0.5);
        const bool current = i == CurrentIndex();
        QPainterPath shape;
        const qreal r = 4;
        // The outline is left open on the right, so no line is stroked where the tab meets the
        // page frame.
        shape.moveTo(tab.right() + 1, tab.top());
        shape.lineTo(tab.left() + r, tab.top());
        shape.quadTo(tab.left(), tab.top(), tab.left(), tab.top() + r);
        shape.lineTo(tab.left(), tab.bottom() - r);
        shape.quadTo(tab.left(), tab.bottom(), tab.left() + r, tab.bottom());
        shape.lineTo(tab.right() + 1, tab.bottom());
        p.setPen(QPen(frame, 1));
        p.setBrush(current ? QColor(Qt::white) : QColor(226, 240, 248));
        p.drawPath(shape);
        p.save();
        // Turned -90° about the tab's centre, the text reads bottom to top; the text rectangle
        // swaps width and height to fit the turned tab.
        p.translate(tab.center());
        p.rotate(-90);
        p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : QColor(150, 150, 150));
        const QRectF text(-tab.height() / 2, -tab.width() / 2, tab.height(), tab.width());
        p.drawText(text, Qt::AlignCenter, FCaptions[i]);
        p.restore();
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(TabSize, 0, width() - TabSize - 1, height() - 1));
    // The current tab opens into its page.
    if (CurrentIndex() >= 0) {
        const QRect tab = TabRect(CurrentIndex());
        p.setPen(Qt::white);
        // Drawn after the frame, this white line covers the frame beside the current tab so that
        // tab opens into its page.
        p.drawLine(TabSize, tab.top() + 1, TabSize, tab.bottom() - 1);
        if (hasFocus())
            DrawFocusMark(p, tab.adjusted(3, 3, -3, -3));
    }
}

void TSidePageControl::mousePressEvent(QMouseEvent* event)
{
    for (int i = 0; i < Count(); ++i)
        if (TabRect(i).contains(event->position().toPoint())) {
            SetCurrentIndex(i);
            return;
        }
    QWidget::mousePressEvent(event);
}

void TSidePageControl::keyPressEvent(QKeyEvent* event)
{
    // SetCurrentIndex's range check makes these keys do nothing at the first or last tab.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Left)
        SetCurrentIndex(CurrentIndex() - 1);
    else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right)
        SetCurrentIndex(CurrentIndex() + 1);
    else
        QWidget::keyPressEvent(event);
}
