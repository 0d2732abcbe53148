/*
 * Checks planView, which turns a displacement and a tow-point count into a plan in twips: a ring,
 * a meeting point, lines from there to the ring, and numbered dots. Some tests compare coordinates
 * with worked figures, others the order and spacing of the points, and the last ones the refusals
 * and the cap.
 */
#include "diagram.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Dereferences the parse result unchecked, so the text must be a number in the C locale, with a
// full stop before any decimals.
Currency number(const char *text)
{
    return *Currency::fromText(QString::fromLatin1(text), QLocale::c());
}

// The figures are given to two decimals.
void expectNear(TwipPoint actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 0.005);
    EXPECT_NEAR(actual.y, y, 0.005);
}

struct PointCase
{
    int towPoint;
    double lineX, lineY;
    double dotX, dotY;
};

TEST(PlanView, TwelveTowPointsAtTheInitialDisplacement)
{
    const Result<PlanView> view = planView(number("0.75"), number("12"));
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view->ringCentre, (TwipPoint{4150, 4275}));
    EXPECT_EQ(view->ringRadius, 1200.0f);
    EXPECT_EQ(view->meetingPoint, (TwipPoint{4150, 4875}));
    ASSERT_EQ(view->lines.size(), 13u);
    ASSERT_EQ(view->numbers.size(), 12u);

    // Tow points 1, 4, 7 and 10 are the top, right, bottom and left. The angles start at 3.142,
    // not pi, which puts the first line's end 1200 * 0.00041 = 0.49 twips left of 4150.
    for (const PointCase &c : {PointCase{1, 4149.51, 3075, 3949.43, 2775},
                               PointCase{4, 5350, 4274.76, 5350, 4174.71},
                               PointCase{7, 4150, 5475, 3950, 5575},
                               PointCase{10, 2950, 4274.76, 2550, 4174.71}}) {
        SCOPED_TRACE(c.towPoint);
        const std::size_t i = std::size_t(c.towPoint - 1);
        EXPECT_EQ(view->lines[i].from, view->meetingPoint);
        expectNear(view->lines[i].to, c.lineX, c.lineY);
        // The figures put the dots on a circle of radius 1400, shifted 200 left and 100 up: tow
        // point 7 has x = 4150 - 200 = 3950 and y = 4275 + 1400 - 100 = 5575.
        expectNear(view->numbers[i].dot, c.dotX, c.dotY);
        EXPECT_EQ(view->numbers[i].number, c.towPoint);
    }
    // The thirteenth line comes back to tow point 1 from the other side.
    expectNear(view->lines[12].to, 4150.49, 3075);
}

TEST(PlanView, NumbersRunClockwiseFromTheTop)
{
    const Result<PlanView> view = planView(number("0.75"), number("12"));
    ASSERT_TRUE(view.ok());
    // Tow point 2 to the right of the top, 12 to its left.
    EXPECT_GT(view->lines[1].to.x, 4150);
    // Here y grows downwards, so a smaller y is nearer the top.
    EXPECT_LT(view->lines[1].to.y, 4275);
    EXPECT_LT(view->lines[11].to.x, 4150);
    EXPECT_LT(view->lines[11].to.y, 4275);
}

TEST(PlanView, DisplacementMovesTheMeetingPointDownTheVertical)
{
    struct Case { const char *displacement; float y; };
    // The point moves along the ring's vertical diameter, y = 3075 + 2400 * displacement: 0.5
    // gives the centre, 4275, and 0.75 gives 4875.
    for (const Case &c : {Case{"0.5", 4275}, Case{"0.01", 3099}, Case{"0.99", 5451}, Case{".75", 4875}}) {
        SCOPED_TRACE(c.displacement);
        const Result<PlanView> view = planView(number(c.displacement), number("12"));
        ASSERT_TRUE(view.ok());
        EXPECT_EQ(view->meetingPoint, (TwipPoint{4150, c.y}));
    }
}

TEST(PlanView, OddCountDrawsEightLinesAndSevenNumbers)
{
    const Result<PlanView> view = planView(number("0.75"), number("7"));
    ASSERT_TRUE(view.ok());
    ASSERT_EQ(view->lines.size(), 8u);
    ASSERT_EQ(view->numbers.size(), 7u);
    // The eighth line lies over the first.
    EXPECT_NEAR(view->lines[7].to.x, view->lines[0].to.x, 1.0);
    // The two ends lie at angles 3.142 and -3.142, which sets them about 0.98 twips apart in x,
    // just inside the tolerance of 1.0.
    EXPECT_NEAR(view->lines[7].to.y, view->lines[0].to.y, 1.0);
    // Evenly spaced: every neighbour pair of dots the same distance apart.
    const auto gap = [&](std::size_t a, std::size_t b) {
        // The dots share one shift from their circle, which cancels out in a distance.
        return std::hypot(view->numbers[a].dot.x - view->numbers[b].dot.x,
                          view->numbers[a].dot.y - view->numbers[b].dot.y);
    };
    for (std::size_t i = 1; i < 7; ++i)
        EXPECT_NEAR(gap(i - 1, i), gap(0, 1), 0.01) << i;
    // 3.142 is a little more than pi, so the gap that closes the ring is
    // about a twip shorter.
    EXPECT_NEAR(gap(6, 0), gap(0, 1), 2.0);
}

TEST(PlanView, FractionalCountEndsOnALineWithoutANumber)
{
    const Result<PlanView> view = planView(number("0.75"), number("12.5"));
    ASSERT_TRUE(view.ok());
    ASSERT_EQ(view->lines.size(), 13u);
    ASSERT_EQ(view->numbers.size(), 12u);
    // Twelve steps of 6.284 / 12.5 taken from 3.142 leave -2.89064. A thirteenth step would pass
    // -3.142, so the lines end short of the top.
    EXPECT_NEAR(towPointAngle(12, number("12.5")), -2.89064, 0.000005);
    expectNear(view->lines[12].to, 3852.01, 3112.59);
    EXPECT_EQ(view->numbers.back().number, 12);
    // A wider gap between 12 and 1 than between the others.
    const auto gap = [&](std::size_t a, std::size_t b) {
        return std::hypot(view->numbers[a].dot.x - view->numbers[b].dot.x,
                          view->numbers[a].dot.y - view->numbers[b].dot.y);
    };
    // From 12 round to 1 is one and a half steps, a chord about 1.48 times that of a single step.
    EXPECT_GT(gap(11, 0), gap(0, 1) * 1.3);
}

TEST(PlanView, RefusesWhatItCannotDraw)
{
    struct Case { const char *displacement; const char *towPoints; InputField field; };
    // 1000.0001 is the cap plus the smallest step that four decimals allow.
    for (const Case &c : {Case{"0.75", "0", InputField::TowPoints},
                          Case{"0.75", "-4", InputField::TowPoints},
                          Case{"0.75", "1000.0001", InputField::TowPoints},
                          Case{"922337203685477", "12", InputField::Displacement},
                          Case{"-922337203685477", "12", InputField::Displacement}}) {
        SCOPED_TRACE(std::string(c.displacement) + " " + c.towPoints);
        const Result<PlanView> view = planView(number(c.displacement), number(c.towPoints));
        ASSERT_FALSE(view.ok());
        EXPECT_EQ(view.failure().field, c.field);
        EXPECT_FALSE(view.failure().reason.isEmpty());
    }
}

TEST(PlanView, TheCapIsWrittenInTheWindowsDigits)
{
    const Result<PlanView> view = planView(number("0.75"), number("1001"));
    ASSERT_FALSE(view.ok());
    // The locale is chosen when the text is asked for, not when the plan fails, so one failure can
    // be written in both.
    EXPECT_EQ(view.failure().text(Currency::TextRules(QLocale(QLocale::English, QLocale::UnitedStates))),
              "At most 1000 tow points can be drawn.");
    EXPECT_EQ(view.failure().text(Currency::TextRules(QLocale(QLocale::Persian, QLocale::Iran))),
              QString::fromUtf8("At most \u06f1\u06f0\u06f0\u06f0 tow points can be drawn."));
}

TEST(PlanView, DrawsUpToTheCap)
{
    const Result<PlanView> view = planView(number("0.75"), number("1000"));
    ASSERT_TRUE(view.ok());
    // The closing line is not counted against the cap.
    EXPECT_EQ(view->lines.size(), 1001u);
    EXPECT_EQ(view->numbers.size(), 1000u);
}

} // namespace
