/*
 * Records shapes and text in twips and paints them in pixels. Each drawing call adds an item to
 * m_items, moves m_position, which the next print starts from, and passes the touched area to
 * changed, which schedules a repaint. paintEvent replays the whole list, so nothing is painted at
 * the time of the call.
 */
#include "drawingsurface.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QPointF toPixels(TwipPoint p)
{
    return QPointF(twipsToPixels(p.x), twipsToPixels(p.y));
}

// Merges several lambdas into one callable, so that std::visit picks the one that takes the item's
// type.
template <class... F>
struct Overloaded : F...
{
    using F::operator()...;
};

} // namespace

DrawingSurface::DrawingSurface(QWidget *parent) : QWidget(parent)
{
    // The controls above it take the clicks; the drawing takes none.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void DrawingSurface::changed(const QRectF &pixels)
{
    // A pixel more on every side for the pen and the rounding to whole pixels.
    const QRect area = pixels.normalized().toAlignedRect().adjusted(-2, -2, 2, 2);
    // The union is kept so that clear can repaint just the area in use.
    m_drawn |= area;
    update(area);
}

void DrawingSurface::clear()
{
    m_items.clear();
    m_position = {};
    // Must come before the reset below, which forgets the area to erase.
    update(m_drawn);
    m_drawn = QRect();
}

void DrawingSurface::circle(TwipPoint centre, float radius)
{
    m_items.push_back(Circle{centre, radius});
    m_position = centre;
    const double r = twipsToPixels(radius);
    changed(QRectF(toPixels(centre) - QPointF(r, r), QSizeF(2 * r, 2 * r)));
}

void DrawingSurface::line(TwipPoint from, TwipPoint to)
{
    m_items.push_back(Line{from, to});
    m_position = to;
    // A line drawn up or to the left gives a rectangle with negative size, which changed
    // normalizes.
    changed(QRectF(toPixels(from), toPixels(to)));
}

void DrawingSurface::setPoint(TwipPoint point)
{
    m_items.push_back(Dot{point});
    m_position = point;
    changed(QRectF(toPixels(point), QSizeF(1, 1)));
}

void DrawingSurface::print(const QString &text)
{
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), font());
    const QPointF topLeft = toPixels(m_position);
    changed(QRectF(topLeft, laidOut.size()));
    m_items.push_back(Text{m_position, laidOut});
    // Line spacing comes in pixels and the position is in twips: 15 pixels become 180.
    const float lineHeight = float(QFontMetrics(font()).lineSpacing() * TwipsPerPixel);
    m_position = TwipPoint{0, m_position.y + lineHeight};
}

void DrawingSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The window's text colour, black on a light desktop: fixed black would
    // vanish on a dark theme's background, also one chosen while it runs.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    painter.setBrush(Qt::NoBrush);
    // In the order of the calls, so later items cover earlier ones.
    for (const Item &item : m_items) {
        std::visit(Overloaded{
                       [&](const Circle &c) {
                           const double r = twipsToPixels(c.radius);
                           painter.drawEllipse(toPixels(c.centre), r, r);
                       },
                       [&](const Line &l) { painter.drawLine(toPixels(l.from), toPixels(l.to)); },
                       [&](const Dot &d) { painter.drawPoint(toPixels(d.at)); },
                       [&](const Text &t) { painter.drawStaticText(toPixels(t.at), t.text); },
                   },
                   item);
    }
}
