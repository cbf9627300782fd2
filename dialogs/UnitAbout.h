#pragma once
class QWidget;

// Shows the About box modally; it is made afresh and destroyed each time.
void ShowAboutBox(QWidget* parent = nullptr);
