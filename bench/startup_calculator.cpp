// The calculator started as app/ starts it, ending after the main window's
// first paint: what a user waits for before the window is there.
#include "form1.h"

#include "quitafterpaint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Form1 window;
    QuitAfterPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
