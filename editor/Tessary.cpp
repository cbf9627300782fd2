// The program's entry: the application, its main window and the event loop.
#include <QApplication>
#include <QTimer>
#include <QTranslator>

#include <cstdlib>

#include "BuiltInTexts.h"
#include "EditorWindow.h"
#include "FileNameBytes.h"
#include "OutsideFiles.h"
#include "ProgramIcon.h"
#include "QtDialogTexts.h"

int main(int argc, char** argv)
{
    // Top-level windows can be placed and stacked only under X11; on a Wayland desktop the
    // program runs through XWayland unless the user asked for another platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    QApplication::setApplicationDisplayName(ApplicationTitle());
    QApplication::setWindowIcon(ProgramWindowIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tessary"));
    // Qt's own dialogs in the window's language; without the translations they stay English.
    const auto qtTexts = LoadQtDialogTexts();

    TEditorWindow editor;
    editor.show();
    // A file named on the command line ("Open with" in a file manager) opens as if chosen
    // in the open dialog.
    // From argv itself (what Qt left of it): Qt's own list loses bytes that are not UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(FileNameText(argv[i]));
    const QString file = FileFromCommandLine(arguments);
    if (!file.isEmpty())
        editor.OpenFile(file);

    // For tests and checks without a screen: once start-up (and that open) is done, the
    // window writes a picture of itself to this file, closes as usual and the program ends
    // (status 0 when the picture was written).
    const QString grabFile = qEnvironmentVariable("TESSARY_GRAB_AND_QUIT");
    if (!grabFile.isEmpty())
        QTimer::singleShot(0, &editor, [&] {
            const int status = editor.grab().save(grabFile, "PNG") ? 0 : 1;
            editor.close();
            QCoreApplication::exit(status);
        });
    return app.exec();
}
