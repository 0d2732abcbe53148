#pragma once

#include <QRect>

// The window's layout and its drawing are given in twips and made for a
// screen of 12 twips per pixel; this is the one place where twips become
// pixels.
inline constexpr int TwipsPerPixel = 12;

constexpr double twipsToPixels(double twips)
{
    return twips / TwipsPerPixel;
}

// A stored place and size; they are all multiples of 12 twips, so the pixels
// are whole.
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
                 height / TwipsPerPixel);
}

// A drawing coordinate in twips. Coordinates reach the drawing calls in single
// precision, so that is what is kept.
struct TwipPoint
{
    float x = 0;
    float y = 0;

    friend constexpr bool operator==(const TwipPoint &, const TwipPoint &) = default;
};
