#pragma once

#include "messageservice.h"

#include <QStringList>

// Stands in for the message box: keeps every text instead of showing it.
class RecordingMessages : public MessageService
{
public:
    void show(QWidget *, const QString &text) override { shown.append(text); }

    QStringList shown;
};
