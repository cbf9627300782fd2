#include "UnitAbout.h"

// Placeholder until the box lands.
void ShowAboutBox(QWidget*) {}
