#pragma once

#include <QString>

class QWidget;

// The caption of every message the program shows.
inline constexpr char ApplicationTitle[] = "zurvel";

// Tells the user something and waits until they have read it. The window asks
// for it through this interface so that a test can stand in for the real box
// and see what would have been shown.
class MessageService
{
public:
    virtual ~MessageService() = default;

    // Modal: returns only when the user has closed the message.
    virtual void show(QWidget *parent, const QString &text) = 0;
};

// The real thing: a modal box with the text, an OK button, no icon and the
// application title as caption.
class MessageBoxService : public MessageService
{
public:
    void show(QWidget *parent, const QString &text) override;
};
