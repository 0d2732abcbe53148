#include "screenplace.h"

#include <QEvent>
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

// Where the window manager draws the frame only once the window is mapped
// (X11), the first placing could not count it. On the first expose the frame
// is known: a window whose frame then reaches past the available area is
// placed again, by its frame's corner, before the program draws in it.
class PlaceOnceFramed : public QObject
{
public:
    PlaceOnceFramed(QWindow *window, const QRect &available)
        : QObject(window), m_window(window), m_available(available)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::Expose || !m_window->isExposed())
            return false;
        const QMargins frame = m_window->frameMargins();
        const QRect inner = m_window->geometry();
        const QRect placed = placedOnScreen(inner, frame, m_available);
        if (placed != inner)
            m_window->setFramePosition(placed.topLeft() - QPoint(frame.left(), frame.top()));
        m_window->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QWindow *m_window;
    QRect m_available;
};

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
    if (!screen) {
        window->setGeometry(inner);
        return;
    }
    const QRect available = screen->availableGeometry();
    // The frame counts where the window system can tell it before the window
    // is first shown.
    window->winId();
    QWindow *handle = window->windowHandle();
    const QMargins frame = handle->frameMargins();
    const QRect placed = placedOnScreen(inner, frame, available);
    window->setGeometry(placed);
    if (!frame.isNull())
        return;
    // Where it cannot, a window that has to be moved is placed by its frame's
    // corner, which the window manager honours however thick the frame turns
    // out to be: the title bar starts on the screen, never above it.
    if (placed != inner)
        handle->setFramePosition(placed.topLeft());
    new PlaceOnceFramed(handle, available);
}
