#pragma once
#include "DialogChrome.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// Asks where a preview starts: 0 start marker, 1 end marker, 2 current position,
// -1 no choice. One dialog serves the whole run, so the last choice stays checked.
int ShowPlayStartDialog(QWidget* editor);

// The play-start dialog: frameless, modal, 340 x 180, three choices, OK and Cancel. Its
// parts answer to their object names: StartMarkerPicture, EndMarkerPicture,
// CurrentPositionPicture, FromStartChoice, FromEndChoice, FromCurrentChoice, OkButton,
// CancelButton.
class TPlayStartDialog : public TSkinnedDialog {
    Q_OBJECT
public:
    explicit TPlayStartDialog(QWidget* editor);

    // The checked choice as ShowPlayStartDialog answers it after OK.
    int Choice() const;

private:
    void LoadMarkerPictures();

    QLabel* FStartMarkerPicture = nullptr;
    QLabel* FEndMarkerPicture = nullptr;
    QLabel* FCurrentPositionPicture = nullptr;
    QRadioButton* FFromStartChoice = nullptr;
    QRadioButton* FFromEndChoice = nullptr;
    QRadioButton* FFromCurrentChoice = nullptr;
    QPushButton* FOkButton = nullptr;
    QPushButton* FCancelButton = nullptr;
};

// The dialog of this run, or nullptr before its first use (and after its owner, the
// editor window, has destroyed it).
TPlayStartDialog* ExistingPlayStartDialog();

// The 16 x 16 picture standing for the current position; its bottom-left pixel's colour
// is the see-through background.
QImage DrawCurrentPositionPicture();
