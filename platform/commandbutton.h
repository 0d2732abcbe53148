#pragma once

#include <QPushButton>

// A push button that Return and keypad Enter press while it has the focus, as
// Space does, once for each key press: a held key's repeats do not press it
// again, nor the button that took the focus from it. It is never a default
// button, so Enter elsewhere in its window leaves it alone.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CommandButton(const QString &text, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
