#include "captionlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

namespace {

// What a screen reader is told: static text named by the whole caption, every
// line of it, also the lines that lie past the window's lower edge.
class CaptionLabelAccessible : public QAccessibleWidget
{
public:
    explicit CaptionLabelAccessible(CaptionLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const CaptionLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *captionLabelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("CaptionLabel") && object && object->isWidgetType())
        return new CaptionLabelAccessible(static_cast<CaptionLabel *>(object));
    return nullptr;
}

} // namespace

CaptionLabel::CaptionLabel(QWidget *parent) : QWidget(parent)
{
    static const bool accessible = (QAccessible::installFactory(captionLabelAccessible), true);
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::NoFocus);
}

void CaptionLabel::setText(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    m_text = text;
    m_lines = text.split(lineBreak);
    resize(textSize());
    update();
    // As the toolkit's own labels do, so that a reader picks up a new listing.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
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
