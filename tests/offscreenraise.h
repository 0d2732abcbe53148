#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QtGlobal>

// The offscreen platform has no stacking order and warns on every raise();
// Help raises its window on each click, and a long session would drown its
// own messages in that one line. Every other message goes on as before.
inline void dropOffscreenRaiseWarnings()
{
    static QtMessageHandler next = nullptr;
    next = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (type == QtWarningMsg && message == QLatin1StringView("This plugin does not support raise()"))
            return;
        if (next)
            next(type, context, message);
    });
}
