#include "drawingsurface.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QPointF toPixels(TwipPoint p)
{
    return QPointF(twipsToPixels(p.x), twipsToPixels(p.y));
}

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

void DrawingSurface::clear()
{
    m_items.clear();
    m_position = {};
    update();
}

void DrawingSurface::circle(TwipPoint centre, float radius)
{
    m_items.push_back(Circle{centre, radius});
    m_position = centre;
    update();
}

void DrawingSurface::line(TwipPoint from, TwipPoint to)
{
    m_items.push_back(Line{from, to});
    m_position = to;
    update();
}

void DrawingSurface::setPoint(TwipPoint point)
{
    m_items.push_back(Dot{point});
    m_position = point;
    update();
}

void DrawingSurface::print(const QString &text)
{
    m_items.push_back(Text{m_position, text});
    const float lineHeight = float(QFontMetrics(font()).lineSpacing() * TwipsPerPixel);
    m_position = TwipPoint{0, m_position.y + lineHeight};
    update();
}

void DrawingSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics(font());
    for (const Item &item : m_items) {
        std::visit(Overloaded{
                       [&](const Circle &c) {
                           const double r = twipsToPixels(c.radius);
                           painter.drawEllipse(toPixels(c.centre), r, r);
                       },
                       [&](const Line &l) { painter.drawLine(toPixels(l.from), toPixels(l.to)); },
                       [&](const Dot &d) { painter.drawPoint(toPixels(d.at)); },
                       [&](const Text &t) {
                           painter.drawText(toPixels(t.at) + QPointF(0, metrics.ascent()), t.text);
                       },
                   },
                   item);
    }
}
