#pragma once

#include <QFont>
#include <QStringList>
#include <QString>

#include <Qt>

// Both windows have a fixed single border with a close box and no minimise or
// maximise box.
Qt::WindowFlags fixedWindowFlags();

// A face at a pixel size. Faces the system may lack fall back to a sans face
// of the same pixel size, preferring faces as wide as Arial so that captions
// fit their labels.
QFont pixelFont(const QString &family, int pixels);
