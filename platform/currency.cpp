#include "currency.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

// The left-to-right, right-to-left and Arabic letter marks.
bool isDirectionMark(QChar c)
{
    return c == u'\u200e' || c == u'\u200f' || c == u'\u061c';
}

bool fitsRaw(Wide value, std::int64_t &raw)
{
    if (value > Max || value < Min)
        return false;
    raw = static_cast<std::int64_t>(value);
    return true;
}

std::optional<Currency> fromWide(Wide value)
{
    std::int64_t raw = 0;
    if (!fitsRaw(value, raw))
        return std::nullopt;
    return Currency::fromRaw(raw);
}

// n / d rounded to the nearest whole number, ties to even; d > 0.
Wide divideHalfEven(Wide n, Wide d)
{
    // Most values fit 64 bits, where the division is many times cheaper.
    if (n >= Min && n <= Max && d <= Max) {
        const auto n64 = static_cast<std::int64_t>(n);
        const auto d64 = static_cast<std::int64_t>(d);
        std::int64_t q = n64 / d64;
        std::int64_t r = n64 % d64;
        // Division truncates towards zero, so a negative remainder is turned into floor form:
        // -25000 / 10000 gives q = -2, r = -5000, then q = -3, r = 5000. That is a tie with an odd
        // q, and the step below makes it -2.
        if (r < 0) {
            q -= 1;
            r += d64;
        }
        // Compares r with d64 - r because 2 * r could overflow 64 bits for a large divisor.
        if (r > d64 - r || (r == d64 - r && (q & 1) != 0))
            q += 1;
        return q;
    }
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
    // A subnormal double asks for a shift of 1074, and shifting a 128-bit number by 128 or more is
    // undefined.
    if (shift >= 126) // |n| < 2^70 here, so the quotient is below one half
        return 0;
    // Shift and mask instead of a 128-bit division: the shift floors, the
    // mask leaves the non-negative remainder.
    const Wide one = 1;
    Wide q = n >> shift;
    const Wide r = n & ((one << shift) - 1);
    const Wide half = one << (shift - 1);
    if (r > half || (r == half && (q & 1) != 0))
        q += 1;
    return q;
}

} // namespace

std::optional<Currency> Currency::fromWhole(std::int64_t whole)
{
    return fromWide(Wide(whole) * Scale);
}

// Scales the exact mantissa first and rounds once, at the shift. For 0.03125 the mantissa is 2^52
// and the exponent -57, so 2^52 * 10000 / 2^57 = 312.5, a tie that goes to the even 312, or
// 0.0312.
bool Currency::roundDouble(double value, std::int64_t &raw)
{
    // value = mantissa * 2^exponent exactly, read from the double's bits.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0x7ff) // infinity or NaN
        return false;
    std::int64_t mantissa = static_cast<std::int64_t>(bits & ((std::uint64_t(1) << 52) - 1));
    int exponent = 1 - 1075; // below the smallest normal double
    if (biased != 0) {
        // A normal double leaves its leading 1 bit out of the stored fraction; 1075 is the bias
        // 1023 plus the 52 fraction bits.
        mantissa |= std::int64_t(1) << 52;
        exponent = biased - 1075;
    }
    if (bits >> 63)
        mantissa = -mantissa;
    // From 2^53 on a double is far beyond the largest value, 2^63 ten-thousandths.
    if (exponent > 0)
        return false;
    return fitsRaw(shiftHalfEven(Wide(mantissa) * Scale, -exponent), raw);
}

std::optional<Currency> Currency::fromText(const QString &text, const QLocale &locale)
{
    const auto read = readText(text, locale);
    if (const Currency *value = std::get_if<Currency>(&read))
        return *value;
    return std::nullopt;
}

std::variant<Currency, Currency::TextProblem> Currency::readText(const QString &text, const QLocale &locale)
{
    return readText(text, TextRules(locale));
}

std::variant<Currency, Currency::TextProblem> Currency::readText(const QString &text, const TextRules &rules)
{
    // Copied text from a right-to-left locale often carries direction marks
    // around the sign and the digits; none of them is visible, so none may
    // decide what the text says. A text without them is not copied.
    QString unmarked = text;
    unmarked.removeIf(isDirectionMark);
    const QString trimmed = unmarked.trimmed();
    if (trimmed.isEmpty())
        return TextProblem::Empty;
    const QString &point = rules.point;

    qsizetype at = 0;
    auto startsWithAt = [&](QStringView token) {
        return !token.isEmpty() && QStringView(trimmed).mid(at).startsWith(token);
    };
    // The locale's own signs, and beside them the ASCII ones and the
    // typographic minus, which every locale may meet in pasted text.
    const std::pair<QStringView, bool> signs[] = {
        {rules.readMinus, true}, {u"-", true}, {u"\u2212", true}, {rules.readPlus, false}, {u"+", false}};
    bool negative = false;
    for (const auto &[sign, minus] : signs) {
        if (startsWithAt(sign)) {
            negative = minus;
            at += sign.size();
            break;
        }
    }

    // Accumulate the digits exactly. A value that has passed 2^100
    // ten-thousandths can only grow, so further digits are counted but not
    // added.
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
        char32_t code = trimmed.at(at).unicode();
        qsizetype size = 1;
        if (QChar::isHighSurrogate(code) && at + 1 < trimmed.size() && trimmed.at(at + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(trimmed.at(at), trimmed.at(at + 1));
            size = 2;
        }
        int d = 0;
        if (code >= U'0' && code <= U'9')
            d = static_cast<int>(code - U'0');
        else if (code >= rules.zero && code <= rules.zero + 9)
            d = static_cast<int>(code - rules.zero);
        else
            return TextProblem::NotANumber;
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
        at += size;
    }
    if (digits == 0)
        return TextProblem::NotANumber;
    if (beyond)
        return TextProblem::TooLarge;
    for (; decimals < 4; ++decimals)
        units *= 10;
    if (roundDigit > 5 || (roundDigit == 5 && (stickyTail || (units & 1) != 0)))
        units += 1;
    if (const auto value = fromWide(negative ? -units : units))
        return *value;
    return TextProblem::TooLarge;
}

double Currency::largeToDouble() const
{
    // Larger counts lose digits on the way to a double; a correctly rounded
    // reader of the exact decimal (free of the C locale) gets the nearest one.
    const Wide magnitude = m_raw < 0 ? -Wide(m_raw) : Wide(m_raw);
    char buffer[40];
    // %04llu keeps the fraction's leading zeros: 5 ten-thousandths are .0005, not .5.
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
    // Division truncates towards zero, so a negative remainder means one lower: -25000 gives -2
    // and remainder -5000, hence -3, while -20000 leaves no remainder and stays -2.
    std::int64_t q = m_raw / Scale;
    if (m_raw % Scale < 0)
        --q;
    return q;
}

Currency::TextRules::TextRules(const QLocale &locale)
    : point(locale.decimalPoint()), minus(locale.negativeSign()), plus(locale.positiveSign()),
      readMinus(minus), readPlus(plus)
{
    readMinus.removeIf(isDirectionMark);
    readPlus.removeIf(isDirectionMark);
    const QString zeroText = locale.zeroDigit();
    if (!zeroText.isEmpty())
        zero = zeroText.at(0).isHighSurrogate() && zeroText.size() > 1
                   ? QChar::surrogateToUcs4(zeroText.at(0), zeroText.at(1))
                   : zeroText.at(0).unicode();
    digitSize = QChar::requiresSurrogates(zero) ? 2 : 1;
    for (char32_t d = 0; d < 10; ++d) {
        const char32_t code = zero + d;
        if (digitSize == 2) {
            digits[d][0] = QChar::highSurrogate(code);
            digits[d][1] = QChar::lowSurrogate(code);
        } else {
            digits[d][0] = static_cast<char16_t>(code);
        }
    }
}

QString Currency::toText(const QLocale &locale) const
{
    QString text;
    appendText(text, TextRules(locale));
    return text;
}

void Currency::appendText(QString &text, const TextRules &rules) const
{
    char16_t buffer[64];
    if (textRoom(rules) <= qsizetype(std::size(buffer))) {
        text += QStringView(buffer, writeText(buffer, rules));
        return;
    }
    std::u16string room(static_cast<std::size_t>(textRoom(rules)), u'\0');
    text += QStringView(room.data(), writeText(room.data(), rules));
}

char16_t *Currency::writeText(char16_t *out, const TextRules &rules) const
{
    // The digits are made backwards as values, then written in order in the
    // locale's own digits.
    unsigned char digits[24];
    unsigned char *const end = digits + std::size(digits);
    unsigned char *at = end;
    auto magnitude = static_cast<std::uint64_t>(m_raw);
    // Negated as an unsigned number, since the lowest value has no positive counterpart in 64
    // signed bits.
    if (m_raw < 0)
        magnitude = ~magnitude + 1;
    auto fraction = static_cast<unsigned>(magnitude % Scale);
    std::uint64_t whole = magnitude / Scale;
    int width = 4;
    // Each dropped zero shortens width, which keeps the leading zeros: 1.05 has fraction 500,
    // stripped to 5 with width 2, and is written as 05.
    while (fraction != 0 && fraction % 10 == 0) {
        fraction /= 10;
        --width;
    }
    if (fraction != 0) {
        for (int k = 0; k < width; ++k) {
            *--at = static_cast<unsigned char>(fraction % 10);
            fraction /= 10;
        }
    }
    unsigned char *const point = at;
    // Runs at least once, so magnitudes below one get their 0 before the separator.
    do {
        *--at = static_cast<unsigned char>(whole % 10);
        whole /= 10;
    } while (whole != 0);

    auto copyDigits = [&out, &rules](const unsigned char *from, const unsigned char *to) {
        if (rules.digitSize == 1) {
            while (from != to)
                *out++ = rules.digits[*from++][0];
            return;
        }
        while (from != to) {
            const char16_t *pair = rules.digits[*from++];
            *out++ = pair[0];
            *out++ = pair[1];
        }
    };
    auto copyText = [&out](const QString &piece) {
        const auto *chars = reinterpret_cast<const char16_t *>(piece.constData());
        out = std::copy(chars, chars + piece.size(), out);
    };
    if (m_raw < 0)
        copyText(rules.minus);
    copyDigits(at, point);
    if (point != end) {
        copyText(rules.point);
        copyDigits(point, end);
    }
    return out;
}

std::optional<Currency> Currency::times(Currency other) const
{
    // The raw product counts hundred-millionths, so one division by Scale restores the unit: 1.5 *
    // 2.5 is 15000 * 25000 / 10000 = 37500. The product of two 64-bit counts is at most 2^126 and
    // fits Wide.
    return fromWide(divideHalfEven(Wide(m_raw) * other.m_raw, Scale));
}

std::optional<Currency> Currency::times(std::int64_t whole) const
{
    return fromWide(Wide(m_raw) * whole);
}
