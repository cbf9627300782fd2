#include "UnitPlayMsg.h"

// Placeholder until the dialog lands.
int ShowPlayStartDialog(QWidget*) { return -1; }
