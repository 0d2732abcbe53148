#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Ends the program once the watched window has been painted for the first
// time: the moment a user sees it.
class QuitAfterPaint : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};
