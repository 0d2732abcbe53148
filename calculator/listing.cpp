#include "listing.h"

#include <algorithm>
#include <cstdint>

namespace {

Currency entry(const std::vector<Currency> &lengths, std::int64_t k)
{
    // The calculation always sizes the array for every index read here; the
    // guard only keeps a mismatched caller from reading past its end.
    if (k < 0 || static_cast<std::size_t>(k) >= lengths.size())
        return {};
    return lengths[static_cast<std::size_t>(k)];
}

// Each entry is written straight into the text's storage: appending piece by
// piece costs more than all the digits.
class Writer
{
public:
    Writer(QString &text, const Currency::TextRules &rules) : m_text(text), m_rules(rules) {}

    // Makes room for an entry of n numbers and a few fixed characters. The
    // text only grows while it is written and is cut to length once, at the
    // end.
    void open(int numbers)
    {
        const qsizetype needed = m_used + numbers * Currency::textRoom(m_rules) + 16;
        if (needed > m_text.size())
            m_text.resize(std::max(needed, 2 * m_text.size()));
        m_start = reinterpret_cast<char16_t *>(m_text.data());
        m_at = m_start + m_used;
    }
    void close() { m_used = m_at - m_start; }
    void finish() { m_text.truncate(m_used); }

    void put(const char16_t *chars)
    {
        while (*chars)
            *m_at++ = *chars++;
    }
    void put(Currency value) { m_at = value.writeText(m_at, m_rules); }
    // Writes the value and then, after the gap, the same characters again.
    void putTwice(Currency value, const char16_t *gap)
    {
        const char16_t *const first = m_at;
        put(value);
        const char16_t *const last = m_at;
        put(gap);
        m_at = std::copy(first, last, m_at);
    }

private:
    QString &m_text;
    const Currency::TextRules &m_rules;
    qsizetype m_used = 0;
    char16_t *m_start = nullptr;
    char16_t *m_at = nullptr;
};

void appendMiddle(Writer &out, const std::vector<Currency> &lengths, Currency towPoints, std::int64_t i)
{
    // The mirrored pair N - i + 1 and i + 1 share element i.
    const Currency higher = towPoints.minus(Currency::fromRaw(i * Currency::Scale))
                                .value_or(Currency())
                                .plus(Currency::fromRaw(Currency::Scale))
                                .value_or(Currency());
    const Currency length = entry(lengths, i);
    out.open(4);
    out.put(u"\r\r");
    out.put(higher);
    out.put(u"/");
    out.put(Currency::fromRaw((i + 1) * Currency::Scale));
    out.put(u"..");
    out.putTwice(length, u"      ");
    out.close();
}

} // namespace

QString listingText(const std::vector<Currency> &lengths, Currency vsteps, Currency towPoints,
                    const QLocale &locale)
{
    return listingText(lengths, vsteps, towPoints, Currency::TextRules(locale));
}

QString listingText(const std::vector<Currency> &lengths, Currency vsteps, Currency towPoints,
                    const Currency::TextRules &rules)
{
    QString text((static_cast<qsizetype>(lengths.size()) + 1) * (4 * Currency::textRoom(rules) + 16), Qt::Uninitialized);
    Writer out(text, rules);
    // Even the fixed tow-point number 1 is written in the locale's digits,
    // like every other number of the listing.
    out.open(2);
    out.put(Currency::fromRaw(Currency::Scale));
    out.put(u"..  ");
    out.put(entry(lengths, 0));
    out.close();

    if (towPoints.isWhole() && towPoints.toWhole() % 2 != 0) {
        // An odd count has no tow point opposite tow point 1: the last pass
        // pairs (N + 3) / 2 with (N + 1) / 2 like any other middle entry.
        const std::int64_t last = (towPoints.toWhole() - 1) / 2;
        for (std::int64_t i = 1; i <= last; ++i)
            appendMiddle(out, lengths, towPoints, i);
        out.finish();
        return text;
    }

    const Currency lastMiddle = vsteps.minus(Currency::fromRaw(Currency::Scale)).value_or(Currency());
    for (std::int64_t i = 1; lastMiddle.compare(i) >= 0; ++i)
        appendMiddle(out, lengths, towPoints, i);

    // For a count that is not whole, the last pass is the largest whole number
    // not above vsteps; the element beyond it was never filled.
    out.open(2);
    out.put(u"\r\r");
    out.put(vsteps.plus(Currency::fromRaw(Currency::Scale)).value_or(vsteps));
    out.put(u"..  ");
    out.put(entry(lengths, vsteps.floorWhole()));
    out.close();
    out.finish();
    return text;
}
