#pragma once

#include <QLocale>
#include <QString>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <variant>

// A fixed-point number with four decimal places, held as a signed 64-bit count
// of ten-thousandths. Bridle lengths are cut from these digits, so every
// conversion rounds the exact value to the nearest ten-thousandth, ties to
// even, and every operation that could leave the range reports it instead of
// wrapping.
class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;

    // The value raw / 10000.
    static constexpr Currency fromRaw(std::int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }

    static std::optional<Currency> fromWhole(std::int64_t whole);

    // The nearest ten-thousandth of the double's exact binary value.
    // Infinities, NaN and values beyond the range give no value.
    static std::optional<Currency> fromDouble(double value)
    {
        // The work is out of line; handing back a flag and a count instead of
        // an optional saves a stall in every pass of the length loop.
        std::int64_t raw = 0;
        if (!roundDouble(value, raw))
            return std::nullopt;
        return fromRaw(raw);
    }

    // Plain decimal text by the locale's rules: optional surrounding white
    // space, an optional sign, digits with at most one decimal separator and
    // at least one digit (".75" is fine). The digits may be ASCII or the
    // locale's own, so that whatever toText writes reads back. The sign may
    // be the locale's own, the ASCII one or, for a minus, U+2212. The
    // invisible direction marks (U+200E, U+200F, U+061C) are ignored wherever
    // they stand. The digits are rounded exactly, not through a double.
    // Anything else gives no value.
    static std::optional<Currency> fromText(const QString &text, const QLocale &locale = QLocale());

    // Why a text gives no value, for a message that tells the user.
    enum class TextProblem { Empty, NotANumber, TooLarge };
    static std::variant<Currency, TextProblem> readText(const QString &text, const QLocale &locale = QLocale());

    struct TextRules;
    static std::variant<Currency, TextProblem> readText(const QString &text, const TextRules &rules);

    constexpr std::int64_t raw() const { return m_raw; }

    // The nearest double.
    double toDouble() const
    {
        // Below 2^53 both operands are exact and one division rounds correctly.
        constexpr std::int64_t Exact = std::int64_t(1) << 53;
        if (m_raw > -Exact && m_raw < Exact)
            return static_cast<double>(m_raw) / Scale;
        return largeToDouble();
    }
    float toSingle() const { return static_cast<float>(toDouble()); }

    // The nearest whole number, ties to even (3.5 -> 4, 4.5 -> 4).
    std::int64_t toWhole() const;
    // The largest whole number not above the value.
    std::int64_t floorWhole() const;
    constexpr bool isWhole() const { return m_raw % Scale == 0; }

    // Up to four decimals, trailing zeros dropped, in the digits, separator
    // and minus sign that QLocale itself writes for the locale.
    QString toText(const QLocale &locale = QLocale()) const;

    // The locale's digits, separator and signs, looked up once for a text
    // made of many numbers: asking the system locale costs more than the
    // digits.
    struct TextRules
    {
        explicit TextRules(const QLocale &locale = QLocale());
        QString point;
        QString minus;
        QString plus;
        // The signs as a field reads them, without the direction marks that
        // some locales write around them.
        QString readMinus;
        QString readPlus;
        // The locale's ten digits run on from its zero; some lie beyond the
        // 16-bit range and take two UTF-16 units each.
        char32_t zero = U'0';
        int digitSize = 1;
        char16_t digits[10][2] = {};
    };
    // The same text as toText, appended.
    void appendText(QString &text, const TextRules &rules) const;
    // The same text written at out, which has room for textRoom(rules)
    // characters; returns the end of what was written.
    char16_t *writeText(char16_t *out, const TextRules &rules) const;
    static qsizetype textRoom(const TextRules &rules)
    {
        return rules.minus.size() + 20 * rules.digitSize + rules.point.size();
    }

    // Sums are inline: the length of every line takes several.
    std::optional<Currency> plus(Currency other) const
    {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(m_raw, other.m_raw, &sum))
            return std::nullopt;
        return fromRaw(sum);
    }
    std::optional<Currency> minus(Currency other) const
    {
        std::int64_t difference = 0;
        if (__builtin_sub_overflow(m_raw, other.m_raw, &difference))
            return std::nullopt;
        return fromRaw(difference);
    }
    // The exact product, rounded to four places.
    std::optional<Currency> times(Currency other) const;
    std::optional<Currency> times(std::int64_t whole) const;

    constexpr auto operator<=>(const Currency &) const = default;

    // A whole number compares exactly; a floating bound compares with the
    // Currency's nearest double, so 0.0100 equals the bound 0.01.
    template <std::integral I>
    std::strong_ordering compare(I whole) const
    {
        return compareWhole(static_cast<std::int64_t>(whole));
    }
    template <std::floating_point F>
    std::partial_ordering compare(F bound) const
    {
        return toDouble() <=> static_cast<double>(bound);
    }

private:
    std::strong_ordering compareWhole(std::int64_t whole) const
    {
        __extension__ typedef __int128 Wide;
        return Wide(m_raw) <=> Wide(whole) * Scale;
    }
    double largeToDouble() const;
    static bool roundDouble(double value, std::int64_t &raw);

    std::int64_t m_raw = 0;
};
