#pragma once
#include <QLabel>
#include <QUrl>
#include <QWidget>

// A centred white caption drawn over a darker copy of itself one pixel down and right,
// so it stands out from the blue title band.
class TShadowTextLabel : public QLabel {
    Q_OBJECT
public:
    TShadowTextLabel(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An underlined caption in the highlight colour; a click opens its target with the
// desktop's handler for it (web browser, mail program).
class TUrlLabel : public QLabel {
    Q_OBJECT
public:
    TUrlLabel(const QString& caption, const QUrl& target, QWidget* parent);
    void SetTarget(const QUrl& target) { FTarget = target; }
    QUrl Target() const { return FTarget; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QUrl FTarget;
};

// A one-pixel line fading from white in the middle to nothing at both ends.
class TGradientSeparator : public QWidget {
    Q_OBJECT
public:
    explicit TGradientSeparator(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
