// The least a Qt window of the calculator's size can cost: one label and one
// text field, started like the calculator and ending after its first paint.
#include "quitafterpaint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(486, 586);
    auto *label = new QLabel(QStringLiteral("Circumference"), &window);
    label->setGeometry(20, 140, 111, 31);
    auto *field = new QLineEdit(QStringLiteral("306"), &window);
    field->setGeometry(150, 140, 51, 31);
    QuitAfterPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
