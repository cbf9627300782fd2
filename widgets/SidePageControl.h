#pragma once
#include <QColor>
#include <QList>
#include <QWidget>

class QStackedWidget;

// A page control with its tabs down the left edge and their captions written vertically
// (read from the bottom up), tabs 23 pixels wide with rounded outer corners, white pages
// in a flat frame.
class TSidePageControl : public QWidget {
    Q_OBJECT
public:
    explicit TSidePageControl(QWidget* parent);

    // Takes the page in; its tab goes below the tabs already there.
    void AddPage(QWidget* page, const QString& caption);
    void SetTabCaption(int index, const QString& caption);
    QString TabCaption(int index) const;
    int Count() const;
    int CurrentIndex() const;
    void SetCurrentIndex(int index);
    QWidget* Page(int index) const;
    QRect TabRect(int index) const;
    void SetFrameColour(const QColor& colour);  // the palette's mid colour until set

signals:
    void CurrentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int TabSize = 23;
    QStackedWidget* FPages;
    QStringList FCaptions;
    QColor FFrame;
};
