#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QtGlobal>

#include <unistd.h>

// Ends the program once the watched window has been painted for the first
// time: the moment a user sees it. When the benchmark gives it a pipe (its
// descriptor in ZURVEL_PAINTED_FD) it writes one byte there first, so that
// the time taken to end the program is not counted as start-up.
class QuitAfterPaint : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Queued, so it runs once the paint is over and on the screen.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QuitAfterPaint::painted, Qt::QueuedConnection);
        return false;
    }

private:
    static void painted()
    {
        bool ok = false;
        const int fd = qEnvironmentVariableIntValue("ZURVEL_PAINTED_FD", &ok);
        if (ok && write(fd, "p", 1) != 1)
            QCoreApplication::exit(1);
        else
            QCoreApplication::quit();
    }
};
