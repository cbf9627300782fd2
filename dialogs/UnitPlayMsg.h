#pragma once
#include "DialogChrome.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// Asks where a preview starts: 0 start marker, 1 end marker, 2 current position,
// -1 no choice. One dialog serves the whole run, so the last choice stays checked.
int ShowPlayStartDialog(QWidget* editor);

// The play-start dialog: frameless, modal, 340 x 180, three choices, OK and Cancel.
class TFrmPlayMsg : public TSkinnedDialog {
    Q_OBJECT
public:
    explicit TFrmPlayMsg(QWidget* editor);

    void SetPlayMsgTexts();
    int GetPlayChoice() const;

    QLabel* Image1 = nullptr;  // start marker picture
    QLabel* Image2 = nullptr;  // end marker picture
    QLabel* Image3 = nullptr;  // current position picture
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    void FormCreate();
    void LoadMarkerPictures();
};

// The dialog of this run, or nullptr before its first use (and after its owner, the
// editor window, has destroyed it).
TFrmPlayMsg* PlayMsgDialog();

// The 16 x 16 picture standing for the current position; its bottom-left pixel's colour
// is the see-through background.
QImage DrawCurrentPositionPicture();
