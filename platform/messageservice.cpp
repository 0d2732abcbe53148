/*
 * Shows messages in a blocking box that displays markup in the text literally.
 */
#include "messageservice.h"

#include <QMessageBox>

void MessageBoxService::show(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(ApplicationTitle), text,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
