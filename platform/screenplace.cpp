#include "screenplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The shift along one axis that brings [start, start + length) inside
// [first, first + room).
int shift(int start, int length, int first, int room)
{
    if (length > room || start < first)
        return first - start;
    const int overhang = start + length - (first + room);
    return overhang > 0 ? -overhang : 0;
}

} // namespace

QRect placedOnScreen(const QRect &inner, const QMargins &frame, const QRect &available)
{
    const QRect outer = inner.marginsAdded(frame);
    const int dx = shift(outer.left(), outer.width(), available.left(), available.width());
    const int dy = shift(outer.top(), outer.height(), available.top(), available.height());
    return inner.translated(dx, dy);
}

void placeOnScreen(QWidget *window, const QRect &inner)
{
    QScreen *screen = QGuiApplication::screenAt(inner.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The frame counts where the window system can tell it before the window
    // is first shown; where it cannot, the inner area alone is held to the
    // screen.
    window->winId();
    const QMargins frame = window->windowHandle()->frameMargins();
    window->setGeometry(screen ? placedOnScreen(inner, frame, screen->availableGeometry()) : inner);
}
