#include "listing.h"

#include <cstdint>

namespace {

const QChar CarriageReturn(0x000D);

Currency entry(const std::vector<Currency> &lengths, std::int64_t k)
{
    // The calculation always sizes the array for every index read here; the
    // guard only keeps a mismatched caller from reading past its end.
    if (k < 0 || static_cast<std::size_t>(k) >= lengths.size())
        return {};
    return lengths[static_cast<std::size_t>(k)];
}

QString wholeText(std::int64_t whole, const QLocale &locale)
{
    return Currency::fromRaw(whole * Currency::Scale).toText(locale);
}

void appendMiddle(QString &text, const std::vector<Currency> &lengths, Currency towPoints, std::int64_t i,
                  const QLocale &locale)
{
    // The mirrored pair N - i + 1 and i + 1 share element i.
    const Currency higher = towPoints.minus(Currency::fromRaw(i * Currency::Scale))
                                .value_or(Currency())
                                .plus(Currency::fromRaw(Currency::Scale))
                                .value_or(Currency());
    const QString length = entry(lengths, i).toText(locale);
    text += CarriageReturn;
    text += CarriageReturn;
    text += higher.toText(locale);
    text += u'/';
    text += wholeText(i + 1, locale);
    text += u"..";
    text += length;
    text += u"      ";
    text += length;
}

} // namespace

QString listingText(const std::vector<Currency> &lengths, Currency vsteps, Currency towPoints,
                    const QLocale &locale)
{
    QString text;
    text.reserve(static_cast<qsizetype>(lengths.size()) * 32 + 16);
    text += u"1..  ";
    text += entry(lengths, 0).toText(locale);

    if (towPoints.isWhole() && towPoints.toWhole() % 2 != 0) {
        // An odd count has no tow point opposite tow point 1: the last pass
        // pairs (N + 3) / 2 with (N + 1) / 2 like any other middle entry.
        const std::int64_t last = (towPoints.toWhole() - 1) / 2;
        for (std::int64_t i = 1; i <= last; ++i)
            appendMiddle(text, lengths, towPoints, i, locale);
        return text;
    }

    const Currency lastMiddle = vsteps.minus(Currency::fromRaw(Currency::Scale)).value_or(Currency());
    for (std::int64_t i = 1; lastMiddle.compare(i) >= 0; ++i)
        appendMiddle(text, lengths, towPoints, i, locale);

    // For a count that is not whole, the last pass is the largest whole number
    // not above vsteps; the element beyond it was never filled.
    text += CarriageReturn;
    text += CarriageReturn;
    text += vsteps.plus(Currency::fromRaw(Currency::Scale)).value_or(vsteps).toText(locale);
    text += u"..  ";
    text += entry(lengths, vsteps.floorWhole()).toText(locale);
    return text;
}
