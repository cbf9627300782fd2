#pragma once
#include <QImage>
#include <QWidget>

// A marker picture that reports mouse presses, moves and releases. While a button is held
// the moves keep coming even after the pointer has left the picture. It takes the focus
// (shown by a dotted frame) and reports Left and Right as steps: alone the smallest, with
// Shift the next size, with Ctrl the one after, with Ctrl+Shift the largest.
//
// To assistive technology it is a slider whose value its owner sets: a time within bounds
// and the text it reads as. A value asked for there comes back as ValueTextWanted or
// ValueWanted; the owner moves the marker, or not.
class TMarkerImage : public QWidget {
    Q_OBJECT
public:
    explicit TMarkerImage(QWidget* parent);
    void SetPicture(const QImage& picture);
    QImage Picture() const { return FPicture; }

    void SetValue(qint64 value, qint64 minimum, qint64 maximum, const QString& text);
    qint64 Value() const { return FValue; }
    qint64 Minimum() const { return FMinimum; }
    qint64 Maximum() const { return FMaximum; }
    QString ValueText() const { return FValueText; }
    // Assistive technology asks for a value; the owner hears it by the signals below.
    void AskForValueText(const QString& text) { emit ValueTextWanted(text); }
    void AskForValue(qint64 value) { emit ValueWanted(value); }

signals:
    // pos is in the marker's own client coordinates.
    void MouseDown(Qt::MouseButton button, QPoint pos);
    void MouseMove(QPoint pos);
    void MouseUp(Qt::MouseButton button, QPoint pos);
    // direction -1 (Left) or +1 (Right); size 0 (smallest) to 3 (largest).
    void Step(int direction, int size);
    void ValueTextWanted(const QString& text);
    void ValueWanted(qint64 value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage FPicture;
    qint64 FValue = 0;
    qint64 FMinimum = 0;
    qint64 FMaximum = 0;
    QString FValueText;
};
