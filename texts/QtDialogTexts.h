#pragma once
#include <QString>
#include <memory>

class QTranslator;

// The language of the built-in texts, as Qt names translations ("zh_CN").
QString BuiltInLanguage();

// Qt's own texts (the open and save dialogs, the replace question, message box buttons) in
// the built-in texts' language, from the system's Qt translations. Installed into the
// running application for as long as the returned translator lives; empty when the
// translations are not on the system, and Qt's texts stay English.
std::unique_ptr<QTranslator> LoadQtDialogTexts();
