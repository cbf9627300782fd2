// The program's entry: the application, its main window and the event loop.
#include <QApplication>

#include <cstdlib>

#include "BuiltInTexts.h"
#include "UnitMP3Editor.h"

int main(int argc, char** argv)
{
    // Top-level windows can be placed and stacked only under X11; on a Wayland desktop the
    // program runs through XWayland unless the user asked for another platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    QApplication::setApplicationDisplayName(ApplicationTitle());

    TFrmMP3Editor editor;
    editor.show();
    return app.exec();
}
