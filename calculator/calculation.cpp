#include "calculation.h"

#include <cmath>
#include <new>
#include <stdexcept>

namespace {

// The ring's circumference over 2π, with 2π as it has always been written here.
constexpr double TwoPi = 6.284;
// And pi as it has always been written here, in every tow point's angle.
constexpr double Pi = 3.142;

Failure tooLarge(InputField field)
{
    return {field, QStringLiteral("The value is too large to calculate with.")};
}

Failure tooManyToHold()
{
    return {InputField::TowPoints, QStringLiteral("There are too many tow points to hold in memory.")};
}

} // namespace

QString Failure::text(const Currency::TextRules &rules) const
{
    if (!number)
        return reason;
    QString written;
    number->appendText(written, rules);
    return reason.arg(written);
}

Result<Derived> deriveValues(const Inputs &inputs)
{
    if (inputs.towPoints.compare(0) <= 0)
        return Failure{InputField::TowPoints, QStringLiteral("There must be more than %1 tow points."), Currency()};

    Derived d;
    const auto radius = Currency::fromDouble(inputs.circumference.toDouble() / TwoPi);
    if (!radius)
        return tooLarge(InputField::Circumference);
    d.radius = *radius;

    const auto offset = d.radius.times(inputs.displacement);
    if (!offset)
        return tooLarge(InputField::Displacement);
    d.offset = *offset;

    const auto vsteps = Currency::fromDouble(inputs.towPoints.toDouble() / 2);
    if (!vsteps)
        return tooLarge(InputField::TowPoints);
    d.vsteps = *vsteps;

    // Above 0 tow points, so never below 0.
    d.upperIndex = d.vsteps.toWhole();
    return d;
}

Result<LengthTerms> lengthTerms(const Inputs &inputs, const Derived &derived)
{
    const Currency h = inputs.height;
    const Currency r = derived.radius;
    const Currency o = derived.offset;

    const auto h2 = h.times(h);
    if (!h2)
        return tooLarge(InputField::Height);
    const auto r2 = r.times(r);
    if (!r2)
        return tooLarge(InputField::Circumference);
    const auto o2 = o.times(o);
    if (!o2)
        return tooLarge(InputField::Displacement);
    const auto s = r2->plus(*o2);
    if (!s)
        return tooLarge(InputField::Circumference);
    const auto t = r.times(2);
    if (!t)
        return tooLarge(InputField::Circumference);
    const auto p = t->times(o);
    if (!p)
        return tooLarge(InputField::Displacement);
    return LengthTerms{*h2, *r2, *o2, *s, *t, *p};
}

double towPointAngle(std::int64_t i, Currency towPoints)
{
    // The quotient stays a double: rounding 2i/N to four places would shift
    // the last digits of most lengths and move the sketch's points.
    const double x = (2.0 * static_cast<double>(i)) / towPoints.toDouble();
    return Pi * (1 - x);
}

Result<LengthPass> lengthPass(const LengthTerms &terms, Currency towPoints, std::int64_t i)
{
    LengthPass pass;
    pass.angleExact = towPointAngle(i, towPoints);
    const auto angle = Currency::fromDouble(pass.angleExact);
    if (!angle)
        return tooLarge(InputField::TowPoints);
    pass.angle = *angle;
    pass.cosine = std::cos(pass.angle.toDouble());

    const auto q = Currency::fromDouble(terms.p.toDouble() * pass.cosine);
    if (!q)
        return tooLarge(InputField::Displacement);
    pass.q = *q;

    const auto difference = terms.s.minus(pass.q);
    const auto v = difference ? terms.h2.plus(*difference) : std::nullopt;
    if (!v)
        return tooLarge(InputField::Circumference);
    pass.v = *v;
    if (pass.v.compare(0) < 0)
        return Failure{InputField::Height,
                       QStringLiteral("The height is too small for this ring and displacement: "
                                      "a line would have no length.")};

    const auto length = Currency::fromDouble(std::sqrt(pass.v.toDouble()));
    if (!length)
        return tooLarge(InputField::Height);
    pass.length = *length;
    return pass;
}

Result<std::vector<Currency>> computeLengths(const Inputs &inputs, const Derived &derived)
{
    const auto terms = lengthTerms(inputs, derived);
    if (!terms)
        return terms.failure();

    // Far beyond any machine's memory the allocator is not even asked: some
    // allocators (AddressSanitizer's among them) end the program on such a
    // request instead of throwing, and the failure must stay a value.
    constexpr std::int64_t MostEntries = (std::int64_t(1) << 40) / std::int64_t(sizeof(Currency));
    if (derived.upperIndex >= MostEntries)
        return tooManyToHold();

    std::vector<Currency> lengths;
    try {
        lengths.resize(static_cast<std::size_t>(derived.upperIndex) + 1);
    } catch (const std::bad_alloc &) {
        return tooManyToHold();
    } catch (const std::length_error &) {
        return tooManyToHold();
    }

    // The last pass is the largest whole number not above vsteps, which never
    // passes the upper index (vsteps rounded to the nearest whole number).
    for (std::int64_t i = 0; derived.vsteps.compare(i) >= 0; ++i) {
        const auto pass = lengthPass(*terms, inputs.towPoints, i);
        if (!pass)
            return pass.failure();
        lengths[static_cast<std::size_t>(i)] = pass->length;
    }
    return lengths;
}

Result<Calculation> calculate(const Inputs &inputs)
{
    const auto derived = deriveValues(inputs);
    if (!derived)
        return derived.failure();
    auto lengths = computeLengths(inputs, *derived);
    if (!lengths)
        return lengths.failure();
    return Calculation{*derived, std::move(lengths.value())};
}
