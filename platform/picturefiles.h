#pragma once

#include <QByteArray>
#include <QList>
#include <QImage>

// The window's own pictures, read here rather than through Qt's image
// plugins, whose loading would hold up the window's first appearance. Each
// reader takes only the plain form the program's pictures are made in and
// gives nothing for anything else, for the caller to hand to the general
// reader.

// The images of an icon file with palette images (1, 4 or 8 bits a pixel)
// and transparency masks.
QList<QImage> readPaletteIcon(const QByteArray &file);

// An uncompressed 24-bit bitmap file.
QImage readPlainBitmap(const QByteArray &file);
