/*
 * Places two child widgets at fixed positions; the window, as their parent, deletes them.
 */
#include "floorwindow.h"

#include <QLabel>
#include <QLineEdit>

FloorWindow::FloorWindow()
{
    setFixedSize(486, 586);
    auto *label = new QLabel(QStringLiteral("Circumference"), this);
    label->setGeometry(20, 140, 111, 31);
    auto *field = new QLineEdit(QStringLiteral("306"), this);
    field->setGeometry(150, 140, 51, 31);
}
