#include "form1.h"

#include "diagram.h"
#include "drawingsurface.h"
#include "recordingmessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The sketch as the user sees it: the window's own pixels.
class DrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<Form1>(&messages);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QLineEdit *field(const char *name) { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QImage drawing() { return form->findChild<DrawingSurface *>(QStringLiteral("surface"))->grab().toImage(); }

    void enter(const char *name, const char *text)
    {
        QTest::keyClick(field(name), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field(name), QString::fromLatin1(text));
        QTest::keyClick(field(name), Qt::Key_Return);
    }

    static bool dark(QRgb pixel) { return qGray(pixel) < 64; }

    // Whether any pixel within one of (x, y) is as asked: lines fall on
    // either side of a fractional pixel.
    template <class Wanted>
    static bool anyNear(const QImage &image, int x, int y, Wanted wanted)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (wanted(image.pixel(x + dx, y + dy)))
                    return true;
        return false;
    }

    static bool darkNear(const QImage &image, int x, int y) { return anyNear(image, x, y, dark); }

    static int darkPixels(const QImage &image, const QRect &area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += dark(image.pixel(x, y));
        return count;
    }

    static QPointF pixels(TwipPoint p) { return QPointF(twipsToPixels(p.x), twipsToPixels(p.y)); }

    // The ring and its lines, clear of the listing and the numbers.
    static constexpr QRect RingArea{250, 260, 190, 190};

    RecordingMessages messages;
    std::unique_ptr<Form1> form;
};

TEST_F(DrawingTest, NothingIsDrawnBeforeTheFirstEnter)
{
    EXPECT_EQ(darkPixels(form->grab().toImage(), RingArea), 0);
}

TEST_F(DrawingTest, RingLinesAndNumbersShowInBlack)
{
    QTest::keyClick(field("Circumference"), Qt::Key_Return);
    const QImage image = form->grab().toImage();
    // The ring: centre (4150, 4275) twips, radius 1200, at 12 twips a pixel.
    EXPECT_TRUE(darkNear(image, 346, 256));  // top
    EXPECT_TRUE(darkNear(image, 446, 356));  // right
    EXPECT_TRUE(darkNear(image, 346, 456));  // bottom
    EXPECT_TRUE(darkNear(image, 246, 356));  // left
    // Tow point 7's line runs straight down from the meeting point at 406.
    EXPECT_TRUE(darkNear(image, 346, 430));
    // The middle of the ring off every line stays clear.
    EXPECT_FALSE(dark(image.pixel(320, 330)));
    // Number 7's text begins at (3950, 5575): below and left of the ring.
    EXPECT_GT(darkPixels(image, QRect(329, 465, 14, 22)), 0);
}

TEST_F(DrawingTest, RepaintedWindowShowsItsLastSketch)
{
    QTest::keyClick(field("Circumference"), Qt::Key_Return);
    const QImage before = drawing();
    ASSERT_GT(darkPixels(before, RingArea), 0);

    // Another window over it and gone again: the window repaints from what
    // it kept.
    QWidget cover;
    cover.setGeometry(form->geometry());
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    cover.close();
    form->repaint();
    EXPECT_EQ(drawing(), before);
}

TEST_F(DrawingTest, SmallerCountLeavesOnlyItsOwnSketch)
{
    enter("Points", "16");
    const QImage sixteen = drawing();
    enter("Points", "6");
    const QImage after = drawing();
    EXPECT_NE(after, sixteen);

    Form1 fresh(&messages);
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    auto *points = fresh.findChild<QLineEdit *>(QStringLiteral("Points"));
    QTest::keyClick(points, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(points, QStringLiteral("6"));
    QTest::keyClick(points, Qt::Key_Return);
    EXPECT_EQ(after, fresh.findChild<DrawingSurface *>(QStringLiteral("surface"))->grab().toImage());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Every line and every number where the geometry puts them, as the window
// shows them. At a count that is not whole the last line does not lie over
// the first, so a line left out shows too.
TEST_F(DrawingTest, SketchShowsEachLineAndNumberOfTheGeometry)
{
    enter("Points", "7.5");
    ASSERT_TRUE(messages.shown.isEmpty());
    const Result<PlanView> plan = planView(*Currency::fromText(QStringLiteral("0.75"), QLocale::c()),
                                           *Currency::fromText(QStringLiteral("7.5"), QLocale::c()));
    ASSERT_TRUE(plan.ok());
    ASSERT_EQ(plan->lines.size(), 8u);
    ASSERT_EQ(plan->numbers.size(), 7u);

    const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ink = form->palette().color(QPalette::WindowText).rgb();

    // Each line six pixels in from its end on the ring, where neither the
    // ring nor another line passes.
    for (std::size_t i = 0; i < plan->lines.size(); ++i) {
        const QPointF from = pixels(plan->lines[i].from);
        const QPointF to = pixels(plan->lines[i].to);
        const QPointF along = from - to;
        const QPoint inside = (to + along * (6 / std::hypot(along.x(), along.y()))).toPoint();
        EXPECT_TRUE(anyNear(image, inside.x(), inside.y(), [ink](QRgb pixel) { return pixel == ink; }))
            << "line " << i + 1;
    }

    // Beside each dot, its tow point's number as the window's font writes it
    // on a blank window. The ring and the lines are drawn without smoothing,
    // all in the ink itself, and may cross a number: a pixel of the ink
    // passes anywhere, every other pixel must be the number's own.
    const QFontMetrics metrics(form->font());
    for (const DiagramNumber &number : plan->numbers) {
        const QString text = QLocale().toString(number.number);
        const QPointF dot = pixels(number.dot);
        const QRect patch(dot.toPoint() - QPoint(2, 2), metrics.size(Qt::TextSingleLine, text) + QSize(4, 4));
        const QPointF at = dot - patch.topLeft();
        QImage expected(patch.size(), QImage::Format_RGB32);
        expected.fill(form->palette().color(QPalette::Window));
        QPainter painter(&expected);
        painter.setFont(form->font());
        painter.setPen(QPen(QColor::fromRgb(ink), 0));
        painter.drawPoint(at);
        painter.drawText(QRectF(at, QSizeF(patch.size())), Qt::AlignLeft | Qt::AlignTop, text);
        painter.end();

        int wrong = 0;
        for (int y = 0; y < patch.height(); ++y)
            for (int x = 0; x < patch.width(); ++x) {
                const QRgb shown = image.pixel(patch.topLeft() + QPoint(x, y));
                wrong += shown != expected.pixel(x, y) && shown != ink;
            }
        EXPECT_EQ(wrong, 0) << "tow point " << number.number;
    }
}

} // namespace
