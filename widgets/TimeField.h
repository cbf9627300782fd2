#pragma once
#include <QLineEdit>

// A time field: shows a time text ("HHH:MM:SS.mmm") and takes whatever is typed. Typing
// changes nothing until Enter or leaving the field, which report Committed when the text
// differs from the one last set; Escape puts that text back. The owner reads the text and
// sets the field anew, either way.
class TTimeField : public QLineEdit {
    Q_OBJECT
public:
    explicit TTimeField(QWidget* parent);

    // Sets the text as the field's own, without reporting it.
    void SetTextQuietly(const QString& text);
    // Puts back the text last set.
    void Revert();

signals:
    void Committed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString FShown;
};
