#include "currency.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

std::optional<Currency> fromWide(Wide raw)
{
    if (raw > Max || raw < Min)
        return std::nullopt;
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

// n / d rounded to the nearest whole number, ties to even; d > 0.
Wide divideHalfEven(Wide n, Wide d)
{
    Wide q = n / d;
    Wide r = n % d;
    if (r < 0) { // floor division, so the remainder is never negative
        q -= 1;
        r += d;
    }
    const Wide twice = 2 * r;
    if (twice > d || (twice == d && (q & 1) != 0))
        q += 1;
    return q;
}

// The same for a division by 2^shift.
Wide shiftHalfEven(Wide n, int shift)
{
    if (shift <= 0)
        return n;
    if (shift >= 126) // |n| < 2^70 here, so the quotient is below one half
        return 0;
    return divideHalfEven(n, Wide(1) << shift);
}

} // namespace

std::optional<Currency> Currency::fromWhole(std::int64_t whole)
{
    return fromWide(Wide(whole) * Scale);
}

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return Currency();
    // value = mantissa * 2^exponent exactly, with a 53-bit whole mantissa.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    if (exponent > 0) {
        // Beyond 2^53 a double is whole; anything much past 2^63 is out of range.
        if (exponent > 20)
            return std::nullopt;
        return fromWide((Wide(mantissa) << exponent) * Scale);
    }
    return fromWide(shiftHalfEven(Wide(mantissa) * Scale, -exponent));
}

std::optional<Currency> Currency::fromText(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    const QString point = locale.decimalPoint();
    const QString minusSign = locale.negativeSign();
    const QString plusSign = locale.positiveSign();

    qsizetype at = 0;
    bool negative = false;
    auto startsWithAt = [&](const QString &token) {
        return !token.isEmpty() && QStringView(trimmed).mid(at).startsWith(token);
    };
    if (startsWithAt(minusSign)) {
        negative = true;
        at += minusSign.size();
    } else if (minusSign != u"-" && startsWithAt(QStringLiteral("-"))) {
        negative = true;
        at += 1;
    } else if (startsWithAt(plusSign)) {
        at += plusSign.size();
    } else if (plusSign != u"+" && startsWithAt(QStringLiteral("+"))) {
        at += 1;
    }

    // Accumulate the digits exactly. A value that has passed 2^64 ten-thousandths
    // can only grow, so further digits are counted but not added.
    constexpr Wide Saturated = Wide(1) << 100;
    Wide units = 0;      // the digits before the separator and the first four after
    bool beyond = false; // the value is already too large to hold
    int decimals = 0;
    int digits = 0;
    bool seenPoint = false;
    int roundDigit = -1;  // the fifth decimal, if any
    bool stickyTail = false; // any non-zero digit after the fifth decimal

    while (at < trimmed.size()) {
        if (!seenPoint && startsWithAt(point)) {
            seenPoint = true;
            at += point.size();
            continue;
        }
        const QChar ch = trimmed.at(at);
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        const int d = ch.unicode() - u'0';
        ++digits;
        if (!seenPoint || decimals < 4) {
            if (!beyond) {
                units = units * 10 + d;
                if (units > Saturated)
                    beyond = true;
            }
            if (seenPoint)
                ++decimals;
        } else if (roundDigit < 0) {
            roundDigit = d;
        } else if (d != 0) {
            stickyTail = true;
        }
        ++at;
    }
    if (digits == 0 || beyond)
        return std::nullopt;
    for (; decimals < 4; ++decimals)
        units *= 10;
    if (roundDigit > 5 || (roundDigit == 5 && (stickyTail || (units & 1) != 0)))
        units += 1;
    return fromWide(negative ? -units : units);
}

double Currency::toDouble() const
{
    constexpr std::int64_t Exact = std::int64_t(1) << 53;
    if (m_raw > -Exact && m_raw < Exact) // both operands exact: one correctly rounded division
        return static_cast<double>(m_raw) / Scale;
    // Larger counts lose digits on the way to a double; a correctly rounded
    // reader of the exact decimal (free of the C locale) gets the nearest one.
    const Wide magnitude = m_raw < 0 ? -Wide(m_raw) : Wide(m_raw);
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof buffer, "%s%llu.%04llu", m_raw < 0 ? "-" : "",
                                     static_cast<unsigned long long>(magnitude / Scale),
                                     static_cast<unsigned long long>(magnitude % Scale));
    double result = 0;
    std::from_chars(buffer, buffer + length, result);
    return result;
}

std::int64_t Currency::toWhole() const
{
    return static_cast<std::int64_t>(divideHalfEven(m_raw, Scale));
}

std::int64_t Currency::floorWhole() const
{
    std::int64_t q = m_raw / Scale;
    if (m_raw % Scale < 0)
        --q;
    return q;
}

QString Currency::toText(const QLocale &locale) const
{
    const Wide magnitude = m_raw < 0 ? -Wide(m_raw) : Wide(m_raw);
    QString text = QString::number(static_cast<qulonglong>(magnitude / Scale));
    int fraction = static_cast<int>(magnitude % Scale);
    if (fraction != 0) {
        int width = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --width;
        }
        text += locale.decimalPoint();
        text += QStringLiteral("%1").arg(fraction, width, 10, QLatin1Char('0'));
    }
    if (m_raw < 0)
        text.prepend(locale.negativeSign());
    return text;
}

std::optional<Currency> Currency::plus(Currency other) const
{
    return fromWide(Wide(m_raw) + other.m_raw);
}

std::optional<Currency> Currency::minus(Currency other) const
{
    return fromWide(Wide(m_raw) - other.m_raw);
}

std::optional<Currency> Currency::times(Currency other) const
{
    return fromWide(divideHalfEven(Wide(m_raw) * other.m_raw, Scale));
}

std::optional<Currency> Currency::times(std::int64_t whole) const
{
    return fromWide(Wide(m_raw) * whole);
}

std::strong_ordering Currency::compareWhole(std::int64_t whole) const
{
    return Wide(m_raw) <=> Wide(whole) * Scale;
}
