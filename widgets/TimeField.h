#pragma once
#include <QLineEdit>

// A masked time field "HHH:MM:SS.mmm". Its FieldText reads every position, a position
// without a digit as a space, as the time cleaning expects.
class TTimeField : public QLineEdit {
    Q_OBJECT
public:
    explicit TTimeField(QWidget* parent);

    QString FieldText() const;
    // Sets the text without reporting it as Edited.
    void SetTextQuietly(const QString& text);
    // The same, with the caret and selection kept where they were.
    void RewriteKeepingCaret(const QString& text);

signals:
    // The text changed by typing, pasting or setText; not by the two quiet setters.
    void Edited();

private:
    bool FQuiet = false;
};
