#pragma once

#include "twips.h"

#include <QStaticText>
#include <QString>
#include <QWidget>

#include <variant>
#include <vector>

// The drawing on a window: a transparent layer that lies under the window's
// controls and covers its whole inner area. Coordinates are twips from the
// top-left corner, x to the right and y downwards; everything is drawn in the
// window's text colour (black on a light desktop), and text in the window's
// font.
//
// What is drawn is kept as a list and painted again whenever the window is
// repainted, so a window that was covered shows its last drawing when it is
// uncovered.
class DrawingSurface : public QWidget
{
    Q_OBJECT

public:
    explicit DrawingSurface(QWidget *parent = nullptr);

    // Erases everything drawn or printed; the position goes back to the
    // top-left corner.
    void clear();
    // The whole circle; leaves the drawing position at its centre.
    void circle(TwipPoint centre, float radius);
    void line(TwipPoint from, TwipPoint to);
    // One dot; the drawing position moves to it.
    void setPoint(TwipPoint point);
    // Writes the text with its top-left corner at the drawing position, then
    // starts a new line: the position goes to the left edge, one line lower.
    void print(const QString &text);

    TwipPoint position() const { return m_position; }
    bool isBlank() const { return m_items.empty(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Circle { TwipPoint centre; float radius; };
    struct Line { TwipPoint from, to; };
    struct Dot { TwipPoint at; };
    // Laid out once when printed: shaping the text again at every paint
    // would cost more than all the rest of the drawing.
    struct Text { TwipPoint at; QStaticText text; };
    using Item = std::variant<Circle, Line, Dot, Text>;

    // Only the part of the window that changes is repainted: the rest of
    // the window's controls cost more to paint than the drawing.
    void changed(const QRectF &pixels);

    std::vector<Item> m_items;
    TwipPoint m_position;
    QRect m_drawn; // in pixels, everything drawn since the last clear
};
