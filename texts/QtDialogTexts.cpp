/*
 * Loads the system's Qt translation for the built-in language and installs it into the running
 * application; the returned translator keeps it installed.
 */
#include "QtDialogTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString BuiltInLanguage() { return QStringLiteral("zh_CN"); }

std::unique_ptr<QTranslator> LoadQtDialogTexts()
{
    // On either failure the unique_ptr is dropped on return, so nothing stays loaded or installed.
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the texts of every standard dialog of Qt Widgets.
    if (!translator->load(QStringLiteral("qtbase_") + BuiltInLanguage(),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    if (!QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}
