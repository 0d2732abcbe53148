// Text to Currency against an exact reference, over many random texts.
//
// The reference below is written from the decimal digits alone: it finds the
// quotient and remainder of the digits by ten-thousandths with string
// arithmetic and rounds half to even by comparing twice the remainder with
// the divisor. It shares nothing with the reader it checks.

#include "currency.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Text = std::u16string;

// The white space the generator puts around numbers; none of it is garbage.
const Text WhiteSpace = u" \t\n\r\v\f\u00a0\u3000";

// The invisible direction marks, which a reader passes over wherever they stand.
const Text Marks = u"\u200e\u200f\u061c";

bool isWhite(char16_t c) { return WhiteSpace.find(c) != Text::npos; }
// ASCII digits, or the ten that run on from a locale's own zero.
int digitValue(char16_t c, char16_t zero)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= zero && c <= zero + 9)
        return c - zero;
    return -1;
}

std::string stripLeadingZeros(std::string digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// a < b, > b or == b as whole numbers written in decimal digits.
int compareDecimal(const std::string &a, const std::string &b)
{
    const std::string x = stripLeadingZeros(a);
    const std::string y = stripLeadingZeros(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

std::string twice(const std::string &digits)
{
    std::string result(digits.size() + 1, '0');
    int carry = 0;
    for (std::size_t k = digits.size(); k-- > 0;) {
        const int d = 2 * (digits[k] - '0') + carry;
        result[k + 1] = char('0' + d % 10);
        carry = d / 10;
    }
    result[0] = char('0' + carry);
    return result;
}

// The count of ten-thousandths nearest to the text's exact value, ties to
// even, or nothing when the text is no number or the count leaves 64 bits.
std::optional<std::int64_t> reference(const Text &marked, char16_t separator, char16_t zero = u'0')
{
    Text text;
    for (char16_t c : marked)
        if (Marks.find(c) == Text::npos)
            text += c;

    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isWhite(text[begin]))
        ++begin;
    while (end > begin && isWhite(text[end - 1]))
        --end;

    bool negative = false;
    if (begin < end && (text[begin] == u'-' || text[begin] == u'\u2212' || text[begin] == u'+')) {
        negative = text[begin] != u'+';
        ++begin;
    }

    std::string whole;
    std::string fraction;
    bool seenSeparator = false;
    for (std::size_t k = begin; k < end; ++k) {
        const char16_t c = text[k];
        if (c == separator && !seenSeparator)
            seenSeparator = true;
        else if (const int d = digitValue(c, zero); d >= 0)
            (seenSeparator ? fraction : whole) += char('0' + d);
        else
            return std::nullopt;
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;

    // value = (whole fraction) / 10^f; in ten-thousandths that is
    // (whole fraction) / 10^(f - 4).
    std::string all = whole + fraction;
    std::string quotient;
    std::string remainder;
    if (fraction.size() <= 4) {
        quotient = all + std::string(4 - fraction.size(), '0');
    } else {
        const std::size_t cut = all.size() - (fraction.size() - 4);
        quotient = all.substr(0, cut);
        remainder = all.substr(cut);
    }
    bool up = false;
    if (!remainder.empty()) {
        const int against = compareDecimal(twice(remainder), "1" + std::string(remainder.size(), '0'));
        const bool odd = !quotient.empty() && (quotient.back() - '0') % 2 == 1;
        up = against > 0 || (against == 0 && odd);
    }

    quotient = stripLeadingZeros(quotient);
    if (quotient.size() > 19)
        return std::nullopt;
    __extension__ typedef __int128 Wide;
    Wide count = 0;
    for (char c : quotient)
        count = count * 10 + (c - '0');
    if (up)
        count += 1;
    if (negative)
        count = -count;
    if (count > std::numeric_limits<std::int64_t>::max() || count < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return static_cast<std::int64_t>(count);
}

std::uint64_t randomStart()
{
    if (const char *given = std::getenv("ZURVEL_RANDOM_START"))
        return std::strtoull(given, nullptr, 10);
    return 20240611;
}

class TextMaker
{
public:
    explicit TextMaker(std::uint64_t start) : m_engine(start) {}

    Text make(char16_t separator)
    {
        switch (below(10)) {
        case 0:
        case 1:
        case 2:
            return wrap(number(separator));
        case 3:
            return wrap(nearTie(separator));
        case 4:
            return mark(wrap(nearTie(separator)));
        case 5:
            return below(2) == 0 ? wrap(nearTheEnds(separator)) : mark(wrap(nearTheEnds(separator)));
        case 6:
            return mangle(wrap(number(separator)), separator);
        case 7:
            // Marks make nothing else acceptable.
            return mark(mangle(wrap(number(separator)), separator));
        case 8:
            return noise();
        default:
            return below(50) == 0 ? veryLong(separator) : mark(wrap(number(separator)));
        }
    }

    // The text with all, none or some of its ASCII digits written in the
    // digits that run on from zero, as a user of that locale may type them.
    Text localise(Text t, char16_t zero)
    {
        const std::uint64_t odds = below(3); // 0: none, 1: some, 2: all
        for (char16_t &c : t)
            if (c >= u'0' && c <= u'9' && odds != 0 && (odds == 2 || below(2) == 0))
                c = char16_t(zero + (c - u'0'));
        return t;
    }

private:
    std::uint64_t below(std::uint64_t n) { return m_engine() % n; }
    char16_t digit() { return char16_t(u'0' + below(10)); }
    Text digits(std::size_t count)
    {
        Text t;
        for (std::size_t k = 0; k < count; ++k)
            t += digit();
        return t;
    }

    Text sign()
    {
        switch (below(5)) {
        case 0: return u"-";
        case 1: return u"+";
        case 2: return below(2) == 0 ? u"\u2212" : u"";
        default: return u"";
        }
    }

    // One to three direction marks anywhere: before or after the sign, among
    // the digits, beside the separator or in the white space.
    Text mark(Text t)
    {
        for (std::size_t n = 1 + below(3); n > 0; --n)
            t.insert(below(t.size() + 1), 1, Marks[below(Marks.size())]);
        return t;
    }

    // Whole digits mostly short, sometimes up to and past the range's 15.
    Text wholePart()
    {
        const std::size_t lengths[] = {0, 1, 1, 2, 3, 3, 4, 6, 9, 14, 15, 15, 16, 19, 22};
        Text t(below(6) == 0 ? below(4) : 0, u'0');
        return t + digits(lengths[below(std::size(lengths))]);
    }

    Text number(char16_t separator)
    {
        Text t = sign() + wholePart();
        if (below(3) != 0)
            t += separator + digits(below(13));
        return t;
    }

    // A digit string just below, at or just above a half ten-thousandth.
    Text nearTie(char16_t separator)
    {
        Text t = sign() + (below(3) == 0 ? Text() : digits(1 + below(4))) + separator + digits(4);
        switch (below(5)) {
        case 0: t += u"5"; break;
        case 1: t += u"5" + Text(1 + below(7), u'0'); break;
        case 2: t += u"5" + Text(below(6), u'0') + u"1"; break;
        case 3: t += u"4" + Text(1 + below(7), u'9'); break;
        default: t += u"49" + Text(below(6), u'9') + u"5"; break;
        }
        return t;
    }

    // The largest and smallest counts, give or take a few ten-thousandths.
    Text nearTheEnds(char16_t separator)
    {
        const bool negative = below(2) == 0;
        std::int64_t last = (negative ? 5808 : 5807) + std::int64_t(below(5)) - 2;
        Text t = Text(negative ? u"-" : u"") + u"922337203685477" + separator;
        const std::string four = std::to_string(last);
        t += Text(four.begin(), four.end());
        if (below(2) == 0)
            t += below(2) == 0 ? u"5" : u"49";
        return t;
    }

    Text wrap(Text t)
    {
        auto pad = [this] {
            Text p;
            for (std::size_t n = below(4) == 0 ? 1 + below(3) : 0; n > 0; --n)
                p += WhiteSpace[below(WhiteSpace.size())];
            return p;
        };
        return pad() + t + pad();
    }

    // Things a reader must refuse, or must not take for a separator or a digit.
    char16_t stray(char16_t separator)
    {
        const Text strays = u"abcdefxyzEe.,-+ _'#%$/\u2212\u066b\u0663\uff15\u00b7";
        char16_t c = strays[below(strays.size())];
        return c == separator && below(2) == 0 ? u'x' : c;
    }

    Text mangle(Text t, char16_t separator)
    {
        for (std::size_t n = 1 + below(2); n > 0; --n) {
            const std::size_t at = t.empty() ? 0 : below(t.size() + 1);
            switch (below(3)) {
            case 0: t.insert(at, 1, stray(separator)); break;
            case 1: if (at < t.size()) t.erase(at, 1); break;
            default: t.insert(at, 1, separator); break;
            }
        }
        return t;
    }

    Text noise()
    {
        const Text alphabet = u"0123456789.,-+ \tae\u00a0\u2212\u200e\u200f\u061c";
        Text t;
        for (std::size_t n = below(8); n > 0; --n)
            t += alphabet[below(alphabet.size())];
        return t;
    }

    // Ten thousand characters: leading zeros before a number, a digit string
    // far beyond the range, or a long tail of decimals.
    Text veryLong(char16_t separator)
    {
        constexpr std::size_t Length = 10000;
        switch (below(3)) {
        case 0: {
            const Text tail = u"12" + Text(1, separator) + digits(6);
            return Text(Length - tail.size(), u'0') + tail;
        }
        case 1:
            return u"1" + digits(Length - 1);
        default: {
            Text t = u"3" + Text(1, separator) + digits(3) + u"5";
            t += Text(Length - t.size() - 1, u'0');
            return t + (below(2) == 0 ? u"0" : u"1");
        }
        }
    }

    std::mt19937_64 m_engine;
};

std::string shown(const Text &text)
{
    std::string out;
    for (char16_t c : text.substr(0, 80)) {
        if (c >= 0x20 && c < 0x7f)
            out += char(c);
        else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", unsigned(c));
            out += code;
        }
    }
    return text.size() > 80 ? out + "... (" + std::to_string(text.size()) + " characters)" : out;
}

std::string shown(const std::optional<std::int64_t> &raw)
{
    return raw ? std::to_string(*raw) + " ten-thousandths" : "no value";
}

TEST(CurrencyTextReference, AgreesWithHandWorkedCases)
{
    struct Case
    {
        const char16_t *text;
        std::optional<std::int64_t> raw;
    };
    const Case cases[] = {
        {u"0.00005", 0},
        {u"0.00015", 2},
        {u"-0.00025", -2},
        {u"0.000250000000001", 3},
        {u" .75 ", 7500},
        {u"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
        {u"922337203685477.58075", std::nullopt},
        {u"-922337203685477.58085", std::numeric_limits<std::int64_t>::min()},
        {u"1.2.3", std::nullopt},
        {u"-", std::nullopt},
        {u"1 2", std::nullopt},
        {u"\u200e-\u200f1\u061c.\u200e5\u200f", -15000},
        {u"\u22122.5", -25000},
        {u"\u200e \u061c", std::nullopt},
        {u"1\u200e,000", std::nullopt},
        {u"-\u2212" u"1", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reference(c.text, u'.'), c.raw) << shown(Text(c.text));

    // Arabic-Indic digits, alone or mixed with ASCII ones, and the Arabic
    // separator; Persian digits are not among them.
    const Case arabic[] = {
        {u"\u0660\u066b\u0667\u0665", 7500},
        {u"-1\u0662\u066b\u00305", -120500},
        {u"\u0660\u066b\u0660\u0660\u0660\u0661\u0665", 2},
        {u"\u0660.\u0667\u0665", std::nullopt},
        {u"\u06f0\u066b\u06f6", std::nullopt},
    };
    for (const auto &c : arabic)
        EXPECT_EQ(reference(c.text, u'\u066b', u'\u0660'), c.raw) << shown(Text(c.text));
}

TEST(CurrencyFromText, MatchesTheExactReferenceOnRandomTexts)
{
    const std::uint64_t start = randomStart();
    std::cout << "random start " << start << " (set ZURVEL_RANDOM_START to change it)" << std::endl;
    RecordProperty("random_start", std::to_string(start));

    struct Rules
    {
        QLocale locale;
        char16_t separator;
        char16_t zero;
    };
    const Rules rules[] = {
        {QLocale::c(), u'.', u'0'},
        {QLocale(QLocale::German, QLocale::Germany), u',', u'0'},
        {QLocale(QLocale::Arabic, QLocale::Egypt), u'\u066b', u'\u0660'},
    };
    for (const auto &r : rules) {
        ASSERT_EQ(r.locale.decimalPoint(), QString(QChar(r.separator)));
        ASSERT_EQ(r.locale.zeroDigit(), QString(QChar(r.zero)));
    }

    TextMaker maker(start);
    constexpr int Texts = 100000;
    int mismatches = 0;
    for (int n = 0; n < Texts && mismatches < 10; ++n) {
        // Made with one locale's separator and digits, read with each.
        const Rules &made = rules[n % std::size(rules)];
        const Text text = maker.localise(maker.make(made.separator), made.zero);
        const QString qtext = QString::fromStdU16String(text);
        for (const auto &r : rules) {
            const auto read = Currency::fromText(qtext, r.locale);
            const std::optional<std::int64_t> got = read ? std::optional(read->raw()) : std::nullopt;
            const auto expected = reference(text, r.separator, r.zero);
            if (got != expected) {
                ++mismatches;
                ADD_FAILURE() << "text \"" << shown(text) << "\" with separator '" << shown(Text(1, r.separator))
                              << "': read " << shown(got) << ", exact " << shown(expected) << " (text " << n
                              << " from random start " << start << ")";
            }
        }
    }
}

} // namespace
