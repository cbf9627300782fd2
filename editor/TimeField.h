#pragma once
#include <QLineEdit>

// A masked time field "HHH:MM:SS.mmm". Its FieldText reads every position, a position
// without a digit as a space, as the time cleaning expects.
class TTimeField : public QLineEdit {
    Q_OBJECT
public:
    explicit TTimeField(QWidget* parent);

    QString FieldText() const;
    // The change-suppression mark: 1 while program code writes the text.
    int Tag = 0;
    // Sets the text under the mark, so the change handler leaves it alone.
    void SetTextMarked(const QString& text);
    // Sets the text under the mark with the caret and selection kept where they were.
    void RewriteKeepingCaret(const QString& text);
};
