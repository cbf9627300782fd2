#pragma once
#include <QLabel>

// The line at the foot of the window: what just happened, in words, for the eye and for
// assistive technology alike.
class TStatusLine : public QLabel {
    Q_OBJECT
public:
    TStatusLine(const QString& text, QWidget* parent);

    // Tells assistive technology of the text, and shows it when `shown` (a passing notice
    // leaves a saved file's name in view).
    void Announce(const QString& text, bool shown = true);
};
