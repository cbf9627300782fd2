#pragma once
#include <QWidget>

class QLabel;

// The busy notice in the middle of the window: a white text on a drawn ground, hidden
// until an open or a save shows it.
class TBusyPanel : public QWidget {
    Q_OBJECT
public:
    explicit TBusyPanel(QWidget* parent);

    // Shows the panel with the text; the work runs on another thread meanwhile, so the
    // window's own loop paints it.
    void ShowBusy(const QString& text);
    // The share of the work done, after the text.
    void ShowProgress(int percent);
    QString Text() const;

private:
    void SetText(const QString& text);
    QLabel* FText = nullptr;
    QString FBusyText;
};
