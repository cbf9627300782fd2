#pragma once
#include <QWidget>

// A soft tinted shadow window that follows a borderless form: 16 pixels larger on every
// side, click-through, never activated, kept directly beneath the form.
class TFormShadow : public QWidget {
    Q_OBJECT
public:
    TFormShadow();
    ~TFormShadow() override;

    // Attach to a form (replacing any earlier one), or detach with nullptr.
    void SetForm(QWidget* form);
    QWidget* Form() const;
    // A Windows COLORREF-style value: 0x00BBGGRR.
    void SetShadowColor(int color);
    int ShadowColor() const;
    // The form is showing (true) or hidden (false), as its show/hide notification says.
    void SetShown(bool shown);
    bool Shown() const;

private:
    QWidget* FForm = nullptr;
    bool FShown = false;
    int FShadowColor = 0;
};

constexpr int ShadowTint = 10582346;
