#pragma once

#include "help.h"

#include <QApplication>
#include <QList>

// Every help window there is, found without creating one.
inline QList<Help *> helpWindows()
{
    QList<Help *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<Help *>(w))
            found << help;
    return found;
}
