#include "commandbutton.h"

#include <QKeyEvent>

CommandButton::CommandButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // Qt presses a focused button on Return only when it is a default
    // button, and a default button would take Enter from the window's fields.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Taken either way, so that the window under the button never sees it.
    event->accept();
    if (!event->isAutoRepeat())
        click();
}
