#include "ufrmShadowFrame.h"

// Placeholder until the shadow window lands: keeps the state, draws nothing.
TFormShadow::TFormShadow() : QWidget(nullptr) {}
TFormShadow::~TFormShadow() = default;
void TFormShadow::SetForm(QWidget* form) { FForm = form; }
QWidget* TFormShadow::Form() const { return FForm; }
void TFormShadow::SetShadowColor(int color) { FShadowColor = color; }
int TFormShadow::ShadowColor() const { return FShadowColor; }
void TFormShadow::SetShown(bool shown) { FShown = shown; }
bool TFormShadow::Shown() const { return FShown; }
