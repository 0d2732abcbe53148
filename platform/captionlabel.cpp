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
    m_text = text;
    resize(textSize());
    update();
}

QStringList CaptionLabel::lines() const
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return m_text.split(lineBreak);
}

QSize CaptionLabel::textSize() const
{
    const QFontMetrics metrics(font());
    const QStringList shown = lines();
    int width = 0;
    for (const QString &line : shown)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSize(width, int(shown.size()) * metrics.lineSpacing());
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
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    int y = metrics.ascent();
    for (const QString &line : lines()) {
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
}
