/*
 * Decodes icon and bitmap files, already loaded into memory, into QImages. readPaletteIcon walks
 * the icon's directory and hands each entry's offset and size to readImage; readPlainBitmap
 * decodes its single image itself. read16 and read32 do not check bounds, so sizes and offsets are
 * compared with the file's length first. Input that fails a check gives an empty result.
 */
#include "picturefiles.h"

#include <cstdint>

namespace {

std::uint32_t read16(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData()) + at;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t read32(const QByteArray &data, qsizetype at)
{
    return read16(data, at) | read16(data, at + 2) << 16;
}

// Rows are padded to a multiple of four bytes: 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8.
int rowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

QImage readImage(const QByteArray &file, qsizetype at, qsizetype size)
{
    constexpr qsizetype HeaderSize = 40;
    // Subtracting avoids an overflow in at + size; a size beyond the file makes the difference
    // negative, which at, not negative here, exceeds.
    if (at < 0 || size < HeaderSize || at > file.size() - size || read32(file, at) != HeaderSize)
        return {};
    const int width = int(read32(file, at + 4));
    const int doubledHeight = int(read32(file, at + 8));
    const int bits = int(read16(file, at + 14));
    const std::uint32_t compression = read32(file, at + 16);
    if (width <= 0 || width > 256 || doubledHeight <= 0 || doubledHeight > 512 || doubledHeight % 2 != 0
        || compression != 0 || (bits != 1 && bits != 4 && bits != 8))
        return {};
    // The stored height counts the colour rows and the mask rows together: 64 for an image 32
    // pixels high.
    const int height = doubledHeight / 2;
    const int colours = 1 << bits;
    const qsizetype palette = at + HeaderSize;
    const qsizetype pixels = palette + qsizetype(colours) * 4;
    const qsizetype mask = pixels + qsizetype(rowBytes(width, bits)) * height;
    // The mask comes last, so this one comparison covers palette, pixels and mask for the loop
    // below.
    if (mask + qsizetype(rowBytes(width, 1)) * height > at + size)
        return {};

    const auto *bytes = reinterpret_cast<const unsigned char *>(file.constData());
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // Rows are stored from the bottom up.
        const unsigned char *row = bytes + pixels + qsizetype(rowBytes(width, bits)) * (height - 1 - y);
        const unsigned char *maskRow = bytes + mask + qsizetype(rowBytes(width, 1)) * (height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int bit = x * bits;
            // The leftmost pixel sits in the highest bits: with 4 bits and x = 3, bit is 12, so
            // byte 1 is shifted by 0 and gives its low half. The & keeps index inside the palette.
            const int index = (row[bit / 8] >> (8 - bits - bit % 8)) & (colours - 1);
            const bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            const unsigned char *entry = bytes + palette + index * 4;
            out[x] = transparent ? qRgba(0, 0, 0, 0) : qRgb(entry[2], entry[1], entry[0]);
        }
    }
    return image;
}

} // namespace

QList<QImage> readPaletteIcon(const QByteArray &file)
{
    constexpr qsizetype DirectorySize = 6;
    constexpr qsizetype EntrySize = 16;
    if (file.size() < DirectorySize || read16(file, 0) != 0 || read16(file, 2) != 1)
        return {};
    const qsizetype count = read16(file, 4);
    if (count == 0 || file.size() < DirectorySize + count * EntrySize)
        return {};
    QList<QImage> images;
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype entry = DirectorySize + k * EntrySize;
        const QImage image = readImage(file, qsizetype(read32(file, entry + 12)), qsizetype(read32(file, entry + 8)));
        // One unreadable image rejects the whole file, so the caller never gets part of an icon.
        if (image.isNull())
            return {};
        images.append(image);
    }
    return images;
}

QImage readPlainBitmap(const QByteArray &file)
{
    constexpr qsizetype FileHeaderSize = 14;
    constexpr qsizetype InfoHeaderSize = 40;
    if (file.size() < FileHeaderSize + InfoHeaderSize || file.at(0) != 'B' || file.at(1) != 'M'
        || read32(file, FileHeaderSize) != InfoHeaderSize)
        return {};
    const qsizetype pixels = read32(file, 10);
    const int width = int(read32(file, FileHeaderSize + 4));
    const int height = int(read32(file, FileHeaderSize + 8));
    const int bits = int(read16(file, FileHeaderSize + 14));
    const std::uint32_t compression = read32(file, FileHeaderSize + 16);
    // Only bottom-up images of a sensible size; a negative height (top-down)
    // reads as a huge one and is refused too.
    if (width <= 0 || width > 4096 || height <= 0 || height > 4096 || bits != 24 || compression != 0)
        return {};
    const qsizetype stride = rowBytes(width, 24);
    // A file shorter than its rows makes the difference negative, so it is refused here too.
    if (pixels < FileHeaderSize + InfoHeaderSize || pixels > file.size() - stride * height)
        return {};

    const auto *bytes = reinterpret_cast<const unsigned char *>(file.constData());
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const unsigned char *row = bytes + pixels + stride * (height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Each pixel is stored blue, green, red; the padding at the row's end is skipped.
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
    return image;
}
