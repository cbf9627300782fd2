#pragma once
#include <QWidget>

class QLabel;

// The busy notice in the middle of the window: a white text on a drawn ground, hidden
// until an open or a save shows it.
class TBusyPanel : public QWidget {
    Q_OBJECT
public:
    explicit TBusyPanel(QWidget* parent);

    // Shows the panel with the text and has it painted at once, before the work starts.
    void ShowBusy(const QString& text);
    QString Text() const;

private:
    void SetText(const QString& text);
    QLabel* FText = nullptr;
};
