#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Lets assistive technology see a TMarkerImage as a slider: its value is the marker's time
// and reads as the marker's time text; setting the value (as text, or as a number) asks
// the marker's owner to move it, which may refuse.
QAccessibleInterface* MarkerAccessibleFactory(const QString& className, QObject* object);
