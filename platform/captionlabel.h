#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// A label whose caption is kept exactly as it was set: text() gives back every
// character, lone carriage returns included. Each carriage return (and each
// line feed, or the pair of both) starts a new line on the screen. The label
// sizes itself to its text with its top-left corner fixed and paints no
// background of its own, so what lies under it shows through.
class CaptionLabel : public QWidget
{
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // The lines as shown.
    QStringList lines() const { return m_lines; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSize textSize() const;

    QString m_text;
    // Split once when the text is set, not on every paint.
    QStringList m_lines{QString()};
};
