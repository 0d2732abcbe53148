/*
 * Pins down the tow-point length calculation to the last ten-thousandth, from the four input
 * fields to the finished array of lengths. The tests follow the calculation's own stages: derived
 * values first, then the terms shared by the passes, then single passes, then the whole result.
 * Numbers enter as decimal text and are compared as exact Currency values or as text, so a change
 * in where or how a step rounds shows up as a failed digit. The later tests cover inputs that must
 * fail, the field blamed for each failure and the sentence it gives.
 */
#include "calculation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The C locale keeps "." as the separator whatever the machine's settings. The optional is
// dereferenced unchecked, so each literal must be a number that Currency can hold, at most
// 922337203685477.5807.
Currency cur(const char *text) { return *Currency::fromText(QString::fromLatin1(text), QLocale::c()); }

Inputs inputs(const char *circumference, const char *height, const char *displacement, const char *points)
{
    return {cur(circumference), cur(height), cur(displacement), cur(points)};
}

// The baseline for nearly all expected numbers below; changing one of these four values
// invalidates the tables.
Inputs initial() { return inputs("306", "25", ".75", "12"); }

Inputs withPoints(const char *points)
{
    Inputs in = initial();
    in.towPoints = cur(points);
    return in;
}

// toText drops trailing zeros, so expected texts read "35.354", not "35.3540", and an unfilled
// element reads "0".
std::vector<QString> texts(const std::vector<Currency> &values)
{
    std::vector<QString> out;
    for (const auto &v : values)
        out.push_back(v.toText(QLocale::c()));
    return out;
}

// The radius is 306 / (2 * 3.142) = 48.69510, kept as 48.6951. The offset is .75 times that
// rounded radius, 36.521325, kept as 36.5213.
TEST(DerivedValues, InitialFieldsGiveRadiusOffsetAndHalfCount)
{
    const auto d = deriveValues(initial());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->radius, cur("48.6951"));
    EXPECT_EQ(d->offset, cur("36.5213"));
    EXPECT_EQ(d->vsteps, cur("6"));
    EXPECT_EQ(d->upperIndex, 6);
}

// The small case tells 3.142 from pi: 1 / 6.284 = 0.15913 gives 0.1591, where pi would give
// 0.1592.
TEST(DerivedValues, RadiusAtTheCircumferenceBounds)
{
    Inputs in = initial();
    in.circumference = cur("1");
    EXPECT_EQ(deriveValues(in)->radius, cur("0.1591"));
    in.circumference = cur("20000");
    EXPECT_EQ(deriveValues(in)->radius, cur("3182.6862"));
}

TEST(DerivedValues, UpperIndexIsHalfTheCountToTheNearestEven)
{
    struct Case
    {
        const char *points, *vsteps;
        std::int64_t upper;
    };
    // The ties are 3.5 -> 4, 4.5 -> 4 and 7.5 -> 8; rounding halves up would turn the 9-point case
    // into 5.
    const Case cases[] = {
        {"6", "3", 3},   {"16", "8", 8},   {"7", "3.5", 4},   {"9", "4.5", 4},
        {"15", "7.5", 8}, {"6.5", "3.25", 3}, {"12.5", "6.25", 6}, {"30", "15", 15},
        {"6.7", "3.35", 3}, {"9.75", "4.875", 5}, {"13.25", "6.625", 7},
    };
    for (const auto &c : cases) {
        const auto d = deriveValues(withPoints(c.points));
        ASSERT_TRUE(d) << c.points;
        EXPECT_EQ(d->vsteps, cur(c.vsteps)) << c.points;
        EXPECT_EQ(d->upperIndex, c.upper) << c.points;
    }
}

// Every rounded value of every pass for the initial fields.
TEST(Lengths, WorkedExampleIntermediateValues)
{
    const Inputs in = initial();
    const auto d = deriveValues(in);
    ASSERT_TRUE(d);
    const auto terms = lengthTerms(in, *d);
    ASSERT_TRUE(terms);
    // Each term is built from rounded ones: s = r2 + o2, t = 2 * 48.6951 and p = t * 36.5213 =
    // 3556.8167.
    EXPECT_EQ(terms->h2, cur("625"));
    EXPECT_EQ(terms->r2, cur("2371.2128"));
    EXPECT_EQ(terms->o2, cur("1333.8054"));
    EXPECT_EQ(terms->s, cur("3705.0182"));
    EXPECT_EQ(terms->t, cur("97.3902"));
    EXPECT_EQ(terms->p, cur("3556.8167"));

    struct Row
    {
        double exactAngle;
        const char *angle;
        double cosine;
        const char *q, *v, *length;
    };
    // Pass 1 traced: 3.142 * (1 - 2/12) = 2.6183333 is rounded to 2.6183 before the cosine is
    // taken; the unrounded angle would give -0.8661951. Then q = p * cosine = -3080.8379, v = h2 +
    // s - q = 7410.8561, and the length is its square root, 86.0863.
    const Row rows[] = {
        {3.142, "3.142", -0.9999999, "-3556.8164", "7886.8346", "88.8079"},
        {2.6183333, "2.6183", -0.8661784, "-3080.8379", "7410.8561", "86.0863"},
        {2.0946667, "2.0947", -0.5002640, "-1779.3474", "6109.3656", "78.1624"},
        {1.571, "1.571", -0.0002037, "-0.7244", "4330.7426", "65.8084"},
        {1.0473333, "1.0473", 0.4999113, "1778.0928", "2551.9254", "50.5166"},
        {0.5236667, "0.5237", 0.8659748, "3080.1136", "1249.9046", "35.354"},
        {0.0, "0", 1.0, "3556.8167", "773.2015", "27.8065"},
    };
    // The doubles are listed to seven places, hence the tolerance of half a unit in the last one.
    // The Currency values must match exactly.
    for (std::int64_t i = 0; i < 7; ++i) {
        const auto pass = lengthPass(*terms, in.towPoints, i);
        ASSERT_TRUE(pass) << i;
        const Row &row = rows[i];
        EXPECT_NEAR(pass->angleExact, row.exactAngle, 5e-8) << i;
        EXPECT_EQ(pass->angle, cur(row.angle)) << i;
        EXPECT_NEAR(pass->cosine, row.cosine, 5e-8) << i;
        EXPECT_EQ(pass->q, cur(row.q)) << i;
        EXPECT_EQ(pass->v, cur(row.v)) << i;
        EXPECT_EQ(pass->length, cur(row.length)) << i;
    }
    // Tow point 1 never sits at exactly -1: 3.142 is not pi.
    EXPECT_GT(lengthPass(*terms, in.towPoints, 0)->cosine, -1.0);
    // The last angle is 3.142 * (1 - 12/12) = 0, whose cosine is exactly 1, so comparing doubles
    // for equality holds here.
    EXPECT_EQ(lengthPass(*terms, in.towPoints, 6)->cosine, 1.0);
}

struct LengthsCase
{
    const char *points;
    std::vector<const char *> lengths;
};

// The 12-point row would read 86.0853, 78.1644, 50.5135 and 35.3565 for
// i = 1, 2, 4, 5 if 2i / N were rounded to four places before the angle.
TEST(Lengths, ByTowPointCount)
{
    // The array has one element more than half the count rounded to even, while passes stop at its
    // floor. For 7, half is 3.5: five elements, passes 0 to 3, and a "0" left at the end. For 9,
    // 4.5 rounds down to 4, so passes 0 to 4 fill all five. In the 16-point row, i = 3 gives 3.142
    // * 10/16 = 1.96375; the double rounds to 1.9637, where an exact decimal tie would go to the
    // even 1.9638 and change the length.
    const LengthsCase cases[] = {
        {"12", {"88.8079", "86.0863", "78.1624", "65.8084", "50.5166", "35.354", "27.8065"}},
        {"6", {"88.8079", "78.1624", "50.5166", "27.8065"}},
        // Odd counts: the element past the last pass is never filled.
        {"7", {"88.8079", "80.9228", "59.4917", "33.5499", "0"}},
        {"9", {"88.8079", "83.9969", "70.3463", "50.5166", "31.4284"}},
        {"12.5", {"88.8079", "86.2989", "78.9735", "67.4831", "53.0661", "38.1138", "28.3066"}},
        // Counts that are not whole: passes up to the largest whole number
        // not above half the count, an unfilled element past it when half
        // the count rounds up.
        {"6.7", {"88.8079", "80.2183", "57.1253", "31.0349"}},
        {"9.75", {"88.8079", "84.7007", "72.9417", "55.4022", "36.3851", "0"}},
        {"13.25", {"88.8079", "86.5729", "80.028", "69.6845", "56.4914", "42.1696", "30.468", "0"}},
        // Odd i lands on a tie in exact decimals; the double lies below it.
        {"16",
         {"88.8079", "87.2726", "82.7396", "75.4442", "65.8084", "54.4936", "42.6055", "32.3102", "27.8065"}},
    };
    for (const auto &c : cases) {
        const auto result = calculate(withPoints(c.points));
        ASSERT_TRUE(result) << c.points;
        std::vector<QString> expected(c.lengths.begin(), c.lengths.end());
        EXPECT_EQ(texts(result->lengths), expected) << c.points;
    }
}

// 16 points give nine elements; none of them may linger in the four that 6 points give.
TEST(Lengths, FewerPointsAfterMoreGiveOnlyTheirOwnArray)
{
    ASSERT_TRUE(calculate(withPoints("16")));
    const auto second = calculate(withPoints("6"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->lengths.size(), 4u);
}

struct FailureCase
{
    const char *name;
    Inputs in;
    InputField field;
};

TEST(Lengths, ValuesTheCalculationCannotCarryFailWithTheFieldAtFault)
{
    // The huge inputs all fit a Currency; it is a later step that overflows, such as 10000000000
    // squared. With the offset beyond range, the radius still fits, but 100 times it does not, so
    // the displacement is blamed. In the case without a square root, r2 = 0.0253 and o2 = 0.0246
    // give s = 0.0499, while p = 0.3182 * 0.157 rounds to 0.05.
    const FailureCase cases[] = {
        {"no tow points", inputs("306", "25", ".75", "0"), InputField::TowPoints},
        {"negative tow points", inputs("306", "25", ".75", "-4"), InputField::TowPoints},
        {"huge height", inputs("306", "10000000000", ".75", "12"), InputField::Height},
        {"huge circumference", inputs("900000000000000", "25", ".75", "12"), InputField::Circumference},
        {"huge displacement", inputs("306", "25", "900000000000000", "12"), InputField::Displacement},
        {"offset beyond range", inputs("300000000000000", "25", "100", "12"), InputField::Displacement},
        // h^2 rounds to 0 and s - q to -0.0001 in the pass whose cosine is 1.
        {"no square root", inputs("1", "0.005", "0.9865", "12"), InputField::Height},
        {"array beyond memory", inputs("306", "25", ".75", "100000000000000"), InputField::TowPoints},
    };
    for (const auto &c : cases) {
        const auto result = calculate(c.in);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.failure().field, c.field) << c.name;
        EXPECT_FALSE(result.failure().reason.isEmpty()) << c.name;
    }
}

// A number in a failure's sentence is written by the window's rules, in the
// digits every other number it shows is written in.
TEST(Lengths, AFailureWritesItsNumberByTheGivenRules)
{
    const Currency::TextRules english(QLocale(QLocale::English, QLocale::UnitedStates));
    const Currency::TextRules arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    // The number in the sentence is the limit, not the input, so 0 and -4 must read the same.
    for (const char *points : {"0", "-4"}) {
        SCOPED_TRACE(points);
        const auto result = deriveValues(withPoints(points));
        ASSERT_FALSE(result);
        EXPECT_EQ(result.failure().text(english), "There must be more than 0 tow points.");
        EXPECT_EQ(result.failure().text(arabic), QString::fromUtf8("There must be more than \u0660 tow points."));
    }
    // A sentence without a number is given as it is.
    const auto result = calculate(inputs("900000000000000", "25", ".75", "12"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().text(arabic), "The value is too large to calculate with.");
}

TEST(Lengths, SmallPositiveCountsStillCompute)
{
    // Two points leave only the passes at angles 3.142 and 0, the two ends of the 12-point row.
    // For one point, half the count is 0.5, which rounds to the even 0 and leaves a single
    // element.
    const auto two = calculate(withPoints("2"));
    ASSERT_TRUE(two);
    EXPECT_EQ(texts(two->lengths), (std::vector<QString>{"88.8079", "27.8065"}));
    const auto one = calculate(withPoints("1"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->lengths.size(), 1u);
}

} // namespace
