#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Lets assistive technology see a TSidePageControl as a list of page tabs (named by their
// captions, the current one selected) followed by the page shown.
QAccessibleInterface* SidePageAccessibleFactory(const QString& className, QObject* object);
