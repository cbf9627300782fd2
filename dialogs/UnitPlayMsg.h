#pragma once
class QWidget;

// Asks where a preview starts: 0 start marker, 1 end marker, 2 current position,
// -1 no choice. One dialog serves the whole run, so the last choice stays checked.
int ShowPlayStartDialog(QWidget* editor);
