/*
 * Pins down a money value held as a signed 64-bit count of ten-thousandths, covering how it is
 * read from doubles and text, written as text, computed with, converted and compared. Tests build
 * a value, from a raw count or through the conversion under test, and compare the resulting count,
 * text or ordering with one worked out by hand or produced by QLocale. Conversions and arithmetic
 * that can fail return an empty result, so refusals are tested as well as values. The locale
 * tables share one checking template, where an empty expected count means the text must be
 * refused. The tests share only constants and helpers, so they can run in any order.
 */
#include "currency.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <limits>
#include <optional>
#include <vector>

namespace {

// As money these ends are 922337203685477.5807 and -922337203685477.5808. The negative side
// reaches one ten-thousandth further, which is why several tables treat the two signs differently
// at the limit.
constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinRaw = std::numeric_limits<std::int64_t>::min();

// Takes the count as it stands, so raw(7500) is 0.75 and no rounding or parsing comes between a
// test's input and the operation it checks.
Currency raw(std::int64_t r) { return Currency::fromRaw(r); }

// The expected count belongs to the binary value the double really holds, not to the decimal
// written in the source. 0.03125 is exact in binary and gives 312.5 ten-thousandths, a tie that
// goes to 312, while 0.09375 gives 937.5 and goes to 938.
struct DoubleCase
{
    double value;
    std::int64_t expected;
};

TEST(CurrencyFromDouble, RoundsTheDoublesExactValue)
{
    const DoubleCase cases[] = {
        {0.75, 7500},
        {306.0 / 6.284, 486951},
        // 3.142 * 0.875 lies just below 2.74925: a shortcut through x * 10000
        // rounds it up to 2.7493.
        {3.142 * 0.875, 27492},
        {3.142 * 0.625, 19637},
        {3.142 * 0.375, 11783},
        {3.142 * 0.125, 3927},
        // Exact binary halves of a ten-thousandth go to the even neighbour.
        {0.03125, 312},
        {0.09375, 938},
        {-0.03125, -312},
        {1.03125, 10312},
        {1e-300, 0},
        {-0.0, 0},
        {922337203685477.5, 9223372036854775000},
        {-922337203685477.5, -9223372036854775000},
    };
    for (const auto &c : cases) {
        const auto result = Currency::fromDouble(c.value);
        // ASSERT ends the whole test here, because the next line dereferences the result. The
        // EXPECT after it only records a failure, so the remaining rows still run.
        ASSERT_TRUE(result) << c.value;
        EXPECT_EQ(result->raw(), c.expected) << c.value;
    }
}

TEST(CurrencyFromDouble, RefusesWhatItCannotHold)
{
    // 9.3e14 lies only just outside the range: it needs 9.3e18 ten-thousandths and the type stops
    // near 9.22e18. NaN needs its own row because every ordered comparison with it is false, so a
    // check that asks only whether the value is too small or too big would let it through.
    for (double value : {1e15, -1e15, 9.3e14, 1e300, std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(Currency::fromDouble(value)) << value;
}

// Each row must carry a value, since the loop dereferences expected without testing it. Texts to
// be refused belong in the tests that follow.
struct TextCase
{
    const char *text;
    std::optional<std::int64_t> expected;
};

TEST(CurrencyFromText, ReadsPlainDecimalsExactly)
{
    // Rounding must look at the whole tail of digits. 0.000250 is 2.5 ten-thousandths, and its
    // trailing zero leaves it a tie that goes to 2, but the far 1 in 0.0002500000001 lifts it past
    // the tie to 3. Leading zeros neither switch to octal nor count towards the size, so thirty
    // digits ending in 1 still read as 10000.
    const TextCase cases[] = {
        {"306", 3060000},
        {".75", 7500},
        {"  25\t", 250000},
        {"016", 160000},
        {"16.00004", 160000},
        {"-1.5", -15000},
        {"+2", 20000},
        {"0.", 0},
        // Ties go to the even ten-thousandth; anything past the tie rounds up.
        {"0.00005", 0},
        {"0.00015", 2},
        {"0.000250", 2},
        {"0.0002500000001", 3},
        {"-0.00015", -2},
        {"2.74925", 27492},
        {"1.96375", 19638},
        {"0.000049999999999", 0},
        {"922337203685477.5807", MaxRaw},
        {"-922337203685477.5808", MinRaw},
        {"000000000000000000000000000001", 10000},
    };
    const QLocale c = QLocale::c();
    for (const auto &tc : cases) {
        const auto result = Currency::fromText(QString::fromUtf8(tc.text), c);
        ASSERT_TRUE(result) << tc.text;
        EXPECT_EQ(result->raw(), *tc.expected) << tc.text;
    }
}

TEST(CurrencyFromText, RefusesTextThatIsNoNumberOrTooLarge)
{
    // The limit applies after rounding: 922337203685477.58075 is a tie above an odd last count, so
    // it would round up to one past the maximum. 1e3 would fit, but exponents are not accepted at
    // all.
    const char *cases[] = {
        "", "   ", ".", "-", "+", "abc", "12a", "1.2.3", "1e400", "1e3", "1,5", "- 1", "--1",
        "12345678901234567890", "922337203685477.5808", "922337203685477.58075", "-922337203685477.5809",
        "99999999999999999999999999999999999999999999999999",
    };
    for (const char *text : cases)
        EXPECT_FALSE(Currency::fromText(QString::fromUtf8(text), QLocale::c())) << text;
}

TEST(CurrencyFromText, SaysWhyATextGivesNoValue)
{
    using Problem = Currency::TextProblem;
    const QString noBreak(QChar(0x00A0));
    // TooLarge is kept for well-formed numbers, so 1e400 is NotANumber because of its exponent.
    // -922337203685477.58086 lies past the tie below the minimum and rounds away to ...5809, which
    // no longer fits.
    const std::pair<QString, Problem> cases[] = {
        {"", Problem::Empty},
        {" \t ", Problem::Empty},
        // Direction marks are invisible: with only them and white space the
        // field looks empty.
        {QString::fromUtf8("\u200e \u200f\u061c"), Problem::Empty},
        {QString::fromUtf8("\u200e-\u200e"), Problem::NotANumber},
        {"abc", Problem::NotANumber},
        {"1e400", Problem::NotANumber},
        {".", Problem::NotANumber},
        {"-", Problem::NotANumber},
        {"12345678901234567890", Problem::TooLarge},
        {noBreak + "12345678901234567890" + noBreak, Problem::TooLarge},
        {"922337203685477.5808", Problem::TooLarge},
        {"-922337203685477.58086", Problem::TooLarge},
    };
    for (const auto &[text, problem] : cases) {
        const auto read = Currency::readText(text, QLocale::c());
        // The result holds either a value or a problem, and std::get throws when asked for the one
        // that is absent, so the kind is settled first.
        ASSERT_TRUE(std::holds_alternative<Problem>(read)) << text.toStdString();
        EXPECT_EQ(std::get<Problem>(read), problem) << text.toStdString();
    }
    EXPECT_EQ(std::get<Currency>(Currency::readText(noBreak + "16" + noBreak, QLocale::c())).raw(), 160000);
}

TEST(CurrencyFromText, FollowsTheLocalesSeparatorAndSigns)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(Currency::fromText("0,75", german)->raw(), 7500);
    EXPECT_EQ(Currency::fromText(",75", german)->raw(), 7500);
    // The dot must not be skipped as a German group separator, which would silently turn 0.75 into
    // 75.
    EXPECT_FALSE(Currency::fromText("0.75", german));

    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    // Guards the premise of the next lines: they show that both the locale's own sign and the
    // ASCII hyphen work only if the two differ.
    ASSERT_EQ(swedish.negativeSign(), QString(QChar(0x2212)));
    EXPECT_EQ(Currency::fromText(QString(QChar(0x2212)) + "1,5", swedish)->raw(), -15000);
    EXPECT_EQ(Currency::fromText("-1,5", swedish)->raw(), -15000);
}

TEST(CurrencyToText, DropsTrailingZerosAndUsesTheLocale)
{
    const QLocale c = QLocale::c();
    EXPECT_EQ(raw(353540).toText(c), "35.354");
    EXPECT_EQ(raw(70000).toText(c), "7");
    EXPECT_EQ(raw(45000).toText(c), "4.5");
    EXPECT_EQ(raw(888079).toText(c), "88.8079");
    EXPECT_EQ(raw(1).toText(c), "0.0001");
    // The whole part is zero here, so the sign has to come from the count itself: -10 / 10000 is 0
    // in integers and would lose the minus.
    EXPECT_EQ(raw(-10).toText(c), "-0.001");
    EXPECT_EQ(raw(0).toText(c), "0");
    EXPECT_EQ(raw(MaxRaw).toText(c), "922337203685477.5807");
    // The magnitude of this count is 2^63, which a signed 64-bit integer cannot hold, so plain
    // negation before writing the digits would overflow.
    EXPECT_EQ(raw(MinRaw).toText(c), "-922337203685477.5808");
    EXPECT_EQ(raw(45000).toText(QLocale(QLocale::German, QLocale::Germany)), "4,5");
}

struct LocaleTextCase
{
    const char *text; // UTF-8
    // An empty pair of braces in a row leaves this without a value, meaning the text must be
    // refused.
    std::optional<std::int64_t> expected;
};

struct LocaleTextTable
{
    const char *name;
    QLocale locale;
    std::vector<LocaleTextCase> cases;
};

// Each text read by its table's locale gives the expected count or nothing.
template <std::size_t N>
void expectReadings(const LocaleTextTable (&tables)[N])
{
    for (const LocaleTextTable &table : tables) {
        SCOPED_TRACE(table.name);
        for (const LocaleTextCase &c : table.cases) {
            const auto read = Currency::fromText(QString::fromUtf8(c.text), table.locale);
            // Both sides become optional counts, so a refusal, a wrong value and an unexpected
            // value are all caught by one comparison and nothing empty is dereferenced.
            EXPECT_EQ(read ? std::optional(read->raw()) : std::nullopt, c.expected) << c.text;
        }
    }
}

// What a user of each kind of locale may type: ASCII digits or the locale's
// own, with the locale's separator; the other separators, group separators,
// exponents and another script's digits are refused.
TEST(CurrencyFromText, ReadsWhatUsersOfEachKindOfLocaleType)
{
    // Digits of one script may mix with ASCII ones, as in the Egyptian row for 306, but Persian
    // digits are refused there even with the right separator.
    const LocaleTextTable tables[] = {
        {"English", QLocale(QLocale::English, QLocale::UnitedStates),
         {{"0.75", 7500}, {".75", 7500}, {"-1.5", -15000}, {"0,75", {}}, {"1,000", {}},
          {"\u0660.\u0667\u0665", {}}, {"1e3", {}}}},
        {"German", QLocale(QLocale::German, QLocale::Germany),
         {{"0,75", 7500}, {",75", 7500}, {"306", 3060000}, {"0.75", {}}, {"1.000", {}}, {",", {}},
          {"1,5e3", {}}, {"0,00005", 0}, {"0,00015", 2}}},
        {"Arabic, Egypt", QLocale(QLocale::Arabic, QLocale::Egypt),
         {{"\u0660\u066b\u0667\u0665", 7500},
          {"\u066b\u0667\u0665", 7500},
          {"0\u066b75", 7500},
          {"\u0663\u06606", 3060000},
          {"\u061c-\u0661\u066b\u0665", -15000},
          {"-\u0661\u066b\u0665", -15000},
          {"\u0660\u066b\u0660\u0660\u0660\u0661\u0665", 2},
          {"\u0660.\u0667\u0665", {}},
          {"\u0660,\u0667\u0665", {}},
          {"\u06f0\u066b\u06f6", {}},
          {"\u0661\u066c\u0660\u0660\u0660", {}},
          {"\u066b", {}}}},
        {"Persian, Iran", QLocale(QLocale::Persian, QLocale::Iran),
         {{"\u06f0\u066b\u06f6", 6000},
          {"\u066b\u06f6", 6000},
          {"\u200e\u2212\u06f1\u06f2", -120000},
          {"\u0660\u066b\u0666", {}},
          {"0.6", {}}}},
        // Digits beyond the 16-bit range, each a surrogate pair.
        {"Chakma", QLocale(QLocale::Chakma, QLocale::Bangladesh),
         {{"\U00011136.\U0001113d\U0001113b", 7500},
          {"\U00011137\U00011138", 120000},
          {"\U00011137\xed\xb0\x80", {}}}},
    };
    expectReadings(tables);
}

// Text copied in a right-to-left locale carries invisible direction marks,
// and the minus sign may be U+2212 whatever the locale: both read as they
// look. The marks make nothing else acceptable.
TEST(CurrencyFromText, PassesOverDirectionMarksAndReadsTheTypographicMinus)
{
    // Dropping the marks must leave a text that is acceptable by itself: a mark between 1 and 2
    // gives 12, but a mark and a space between them still leaves an inner space and is refused.
    const LocaleTextTable tables[] = {
        {"English", QLocale(QLocale::English, QLocale::UnitedStates),
         {{"\u200e12", 120000}, {"12\u200f", 120000}, {"\u061c-12", -120000}, {"-\u200e12", -120000},
          {"1\u200f2", 120000}, {"1\u200e.5", 15000}, {"1.\u061c5", 15000}, {" \u200e 1.5\u200f ", 15000},
          {"\u200e\u200f\u061c+\u200e3", 30000},
          {"\u22121.5", -15000}, {"\u2212\u200e.5", -5000}, {"\u200f\u2212\u200f2", -20000},
          {"1\u200e,000", {}}, {"1\u200e 2", {}}, {"\u200e1,5", {}}, {"-\u200e-1", {}}, {"\u2212\u22121", {}},
          {"\u2212+1", {}}, {"1\u2212", {}}, {"\u2212 1", {}}, {"\u200e.\u200e", {}}}},
        {"German", QLocale(QLocale::German, QLocale::Germany),
         {{"\u22121,5", -15000}, {"\u200e\u22121,5", -15000}, {"1,\u200f5", 15000},
          {"1\u200e.000", {}}, {"\u200e0.5", {}}, {"\u2212\u200e", {}}}},
        {"Arabic, Egypt", QLocale(QLocale::Arabic, QLocale::Egypt),
         {{"\u2212\u0661\u066b\u0665", -15000},
          {"\u200f\u0661\u066b\u0665\u200f", 15000},
          {"\u0661\u061c\u066b\u061c\u0665", 15000},
          {"\u061c-\u061c\u0661", -10000},
          {"\u061c+\u0662", 20000},
          {"\u0661\u200e\u066c\u0660\u0660\u0660", {}},
          {"\u0660\u200e.\u0667\u0665", {}},
          {"\u0660\u200f,\u0667\u0665", {}}}},
        {"Persian, Iran", QLocale(QLocale::Persian, QLocale::Iran),
         {{"\u2212\u06f1\u06f2", -120000},
          {"\u200e\u2212\u06f2\u06f5", -250000},
          {"-\u200f\u06f2\u06f5", -250000},
          {"\u06f2\u06f5\u200e", 250000},
          {"\u200e+\u06f0\u066b\u06f6", 6000},
          {"\u066b\u200e\u06f6", 6000},
          {"\u200e\u2212\u06f1\u066c\u06f0\u06f0\u06f0", {}},
          {"\u200e\u2212\u200e", {}},
          {"\u06f0\u200e.\u06f6", {}}}},
    };
    expectReadings(tables);
}

TEST(CurrencyToText, WritesTheLocalesOwnDigitsAndSeparator)
{
    EXPECT_EQ(raw(7500).toText(QLocale(QLocale::German, QLocale::Germany)), "0,75");
    // The Egyptian minus is two characters, an Arabic letter mark and a hyphen, so a writer cannot
    // assume a sign of length one.
    EXPECT_EQ(raw(-15000).toText(QLocale(QLocale::Arabic, QLocale::Egypt)),
              QString::fromUtf8("\u061c-\u0661\u066b\u0665"));
    EXPECT_EQ(raw(3060000).toText(QLocale(QLocale::Persian, QLocale::Iran)), QString::fromUtf8("\u06f3\u06f0\u06f6"));
    EXPECT_EQ(raw(7500).toText(QLocale(QLocale::Chakma, QLocale::Bangladesh)),
              QString::fromUtf8("\U00011136.\U0001113d\U0001113b"));
}

// In every locale the text is the one QLocale itself writes, and it reads
// back to the same value.
TEST(CurrencyToText, MatchesQLocaleAndReadsBackInEveryLocale)
{
    const Currency values[] = {raw(888079), raw(353540), raw(-15000), raw(1), raw(70000), raw(MaxRaw), raw(MinRaw)};
    // The locale is a copy because its number options are changed below.
    for (QLocale locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        SCOPED_TRACE(locale.name().toStdString());
        // Depends on the locale alone, so one set of rules serves all the values in the inner
        // loop.
        const Currency::TextRules rules(locale);
        // Without this QLocale could write 123456 with a group separator, which the currency text
        // does not contain.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // Small enough for a double to carry every digit.
        EXPECT_EQ(raw(888079).toText(locale), locale.toString(88.8079, 'f', 4));
        // One decimal is requested because the currency text drops trailing zeros; asking for four
        // would give -1.5000.
        EXPECT_EQ(raw(-15000).toText(locale), locale.toString(-1.5, 'f', 1));
        EXPECT_EQ(raw(1234560000).toText(locale), locale.toString(qint64(123456)));
        for (const Currency value : values) {
            QString text;
            value.appendText(text, rules);
            EXPECT_EQ(text, value.toText(locale));
            // The values include both ends of the range, whose texts have the most digits, so the
            // promised room is tested where it is tightest.
            EXPECT_LE(text.size(), Currency::textRoom(rules));
            const auto read = Currency::fromText(text, locale);
            ASSERT_TRUE(read) << text.toStdString();
            EXPECT_EQ(*read, value) << text.toStdString();
        }
    }
}

TEST(CurrencyArithmetic, SumsAreExactAndOverflowIsReported)
{
    EXPECT_EQ(raw(37050182).minus(raw(-35568164))->raw(), 72618346);
    EXPECT_EQ(raw(MaxRaw - 1).plus(raw(1))->raw(), MaxRaw);
    EXPECT_FALSE(raw(MaxRaw).plus(raw(1)));
    EXPECT_FALSE(raw(MinRaw).minus(raw(1)));
    EXPECT_EQ(raw(486951).times(2)->raw(), 973902);
    // MaxRaw / 2 + 1 is 2^62, and doubling it gives 2^63, the first count that does not fit.
    EXPECT_FALSE(raw(MaxRaw / 2 + 1).times(2));
    EXPECT_FALSE(raw(MinRaw).times(-1));
}

TEST(CurrencyArithmetic, ProductsRoundExactlyToFourPlaces)
{
    struct Case
    {
        std::int64_t a, b, expected;
    };
    // The product of two counts carries the scale twice, so it is divided by 10000 and then
    // rounded: 486951 * 7500 is 3652132500, giving 365213.25 and so 365213.
    const Case cases[] = {
        {486951, 7500, 365213},         // 36.521325
        {486951, 486951, 23712128},     // 2371.21276...
        {973902, 365213, 35568167},     // 3556.81672...
        {1, 5000, 0},                   // 0.00005: tie to even
        {3, 5000, 2},                   // 0.00015
        {-3, 5000, -2},
        {-1, 5000, 0},
        {303700000000, 303700000000, 9223369000000000000}, // exact with a 128-bit product
        // Ties whose exact product lies past 2^63 ten-thousandths, in 128 bits.
        {5, 2000000000000001000, 1000000000000000},   // 100000000000000.00005: down to even
        {5, 2000000000000003000, 1000000000000002},   // 100000000000000.00015: up to even
        {-5, 2000000000000003000, -1000000000000002}, // -100000000000000.00015
    };
    for (const auto &c : cases) {
        const auto product = raw(c.a).times(raw(c.b));
        ASSERT_TRUE(product) << c.a << " * " << c.b;
        EXPECT_EQ(product->raw(), c.expected) << c.a << " * " << c.b;
    }
    // The rounded result would be about 9.2294e18, just over the limit, whereas the 303700000000
    // row above stays just under it.
    EXPECT_FALSE(raw(303800000000).times(raw(303800000000)));
    EXPECT_FALSE(raw(MaxRaw).times(raw(MaxRaw)));
}

TEST(CurrencyConversions, WholeNumbersRoundHalfToEven)
{
    struct Case
    {
        std::int64_t raw, nearest, floor;
    };
    // Negative values tell flooring from truncation: -5000 is -0.5, whose floor is -1 although
    // integer division gives 0, and whose nearest even whole is 0.
    const Case cases[] = {
        {35000, 4, 3}, {45000, 4, 4}, {75000, 8, 7}, {32500, 3, 3}, {65000, 6, 6},
        {-35000, -4, -4}, {-5000, 0, -1}, {60000, 6, 6}, {59999, 6, 5},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(raw(c.raw).toWhole(), c.nearest) << c.raw;
        EXPECT_EQ(raw(c.raw).floorWhole(), c.floor) << c.raw;
    }
    EXPECT_EQ(Currency::fromWhole(25)->raw(), 250000);
    // Scaling by 10000 makes this about ten times too large, although the argument itself is an
    // ordinary 64-bit number.
    EXPECT_FALSE(Currency::fromWhole(MaxRaw / 1000));
}

TEST(CurrencyConversions, ToDoubleIsTheNearestDouble)
{
    EXPECT_EQ(raw(7500).toDouble(), 0.75);
    EXPECT_EQ(raw(100).toDouble(), 0.01);
    EXPECT_EQ(raw(9900).toDouble(), 0.99);
    // Past 2^53 ten-thousandths a plain division rounds twice.
    EXPECT_EQ(raw(9007199254740993).toDouble(), 900719925474.0993);
    EXPECT_EQ(raw(-9007199254740993).toDouble(), -900719925474.0993);
    // The literal is itself rounded to the nearest double, so equality asks for that same double
    // and not for all the decimals.
    EXPECT_EQ(raw(MaxRaw).toDouble(), 922337203685477.5807);
}

TEST(CurrencyComparisons, WholeNumbersExactlyAndFloatingBoundsAsDoubles)
{
    EXPECT_EQ(raw(160000).compare(16), std::strong_ordering::equal);
    EXPECT_EQ(raw(160001).compare(16), std::strong_ordering::greater);
    EXPECT_EQ(raw(59999).compare(6), std::strong_ordering::less);
    // Scaling this whole number to ten-thousandths would overflow 64 bits, yet the answer must
    // still be less.
    EXPECT_EQ(raw(MaxRaw).compare(std::numeric_limits<std::int64_t>::max()), std::strong_ordering::less);
    // The double nearest 0.01 lies slightly above it, so an exact comparison would say less.
    // Comparing as doubles makes 100 ten-thousandths match the bound as it is written.
    EXPECT_EQ(raw(100).compare(0.01), std::partial_ordering::equivalent);
    EXPECT_EQ(raw(9900).compare(0.99), std::partial_ordering::equivalent);
    EXPECT_EQ(raw(99).compare(0.01), std::partial_ordering::less);
    EXPECT_EQ(raw(9901).compare(0.99), std::partial_ordering::greater);
}

} // namespace
