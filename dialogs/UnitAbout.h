#pragma once
#include "DialogChrome.h"

class QLabel;
class QPushButton;
class QWidget;
class TTitleStrip;
class TUrlLabel;
class TGradientSeparator;

// Shows the About box modally; it is made afresh and destroyed each time.
void ShowAboutBox(QWidget* parent = nullptr);

// The About box: product name, edition, two links, a notice line and OK.
class TFrmAbout : public TSkinnedDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* owner);

    void SetAboutTexts();
    void done(int result) override;

    QLabel* RzLabel1 = nullptr;   // product name
    QLabel* RzLabel2 = nullptr;   // edition and version
    TUrlLabel* RzURLLabel1 = nullptr;  // homepage
    TUrlLabel* RzURLLabel2 = nullptr;  // e-mail
    TGradientSeparator* RzSeparator1 = nullptr;
    QLabel* Label1 = nullptr;     // notice line
    TTitleStrip* Label10 = nullptr;
    QPushButton* BtnOk = nullptr;

private:
    void FormCreate();
    void FormClose();
    void BtnSysCloseClick();
};

// The box while it is shown, nullptr otherwise.
TFrmAbout* AboutBox();

// This project's own addresses and notice line.
QString AboutHomepage();
QString AboutEmail();
QString AboutNotice();
