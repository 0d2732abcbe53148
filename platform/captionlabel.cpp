#include "captionlabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

CaptionLabel::CaptionLabel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void CaptionLabel::setText(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    m_text = text;
    m_lines = text.split(lineBreak);
    resize(textSize());
    update();
}

QSize CaptionLabel::textSize() const
{
    const QFontMetrics metrics(font());
    int width = 0;
    for (const QString &line : m_lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSize(width, int(m_lines.size()) * metrics.lineSpacing());
}

QSize CaptionLabel::sizeHint() const
{
    return textSize();
}

void CaptionLabel::changeEvent(QEvent *event)
{
    // A new font changes the size the text needs.
    if (event->type() == QEvent::FontChange && !m_text.isEmpty())
        resize(textSize());
    QWidget::changeEvent(event);
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    // Empty, as at start-up, it draws nothing: asking for the font's metrics
    // would load that size of the face before the window's first paint.
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    int y = metrics.ascent();
    for (const QString &line : m_lines) {
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
}
