#include "form1.h"

#include "drawingsurface.h"
#include "recordingmessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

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

    // Whether any pixel within one of (x, y) is dark: lines fall on either
    // side of a fractional pixel.
    static bool darkNear(const QImage &image, int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dark(image.pixel(x + dx, y + dy)))
                    return true;
        return false;
    }

    static int darkPixels(const QImage &image, const QRect &area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += dark(image.pixel(x, y));
        return count;
    }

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

} // namespace
