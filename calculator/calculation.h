#pragma once

#include "currency.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// The four values the user types, as read from the fields.
struct Inputs
{
    Currency circumference;
    Currency height;
    Currency displacement;
    Currency towPoints;
};

// Which of the four inputs a failure is blamed on, so the window can name the
// field by its label.
enum class InputField { Circumference, Height, Displacement, TowPoints };

struct Failure
{
    InputField field;
    // A sentence for the user, without the field's name. A number in it
    // stands there as %1 and comes as a value, so that the window writes it
    // in the digits it writes every other number in.
    QString reason;
    std::optional<Currency> number = std::nullopt;

    // The sentence with its number written by the rules.
    QString text(const Currency::TextRules &rules) const;
};

template <class T>
class Result
{
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Failure failure) : m_state(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return std::get<T>(m_state); }
    T &value() { return std::get<T>(m_state); }
    const T *operator->() const { return &value(); }
    const T &operator*() const { return value(); }
    const Failure &failure() const { return std::get<Failure>(m_state); }

private:
    std::variant<T, Failure> m_state;
};

// The values derived from the inputs before any length is computed: the
// ring's radius, the offset of the meeting point, half the tow-point count and
// the upper index of the array of lengths.
struct Derived
{
    Currency radius;
    Currency offset;
    Currency vsteps;
    std::int64_t upperIndex = 0;
};

Result<Derived> deriveValues(const Inputs &inputs);

// The terms of the law of cosines that are the same in every pass.
struct LengthTerms
{
    Currency h2, r2, o2, s, t, p;
};

Result<LengthTerms> lengthTerms(const Inputs &inputs, const Derived &derived);

// One pass of the length loop, with every value that is rounded on the way.
struct LengthPass
{
    double angleExact = 0; // 3.142 * (1 - 2i/N), before rounding
    Currency angle;
    double cosine = 0;
    Currency q;
    Currency v;
    Currency length;
};

// The angle of the tow point numbered i + 1, 3.142 * (1 - 2i/N), unrounded.
double towPointAngle(std::int64_t i, Currency towPoints);

Result<LengthPass> lengthPass(const LengthTerms &terms, Currency towPoints, std::int64_t i);

// The lengths for indices 0 to the upper index; an entry that no pass
// reaches (the last one, for some odd counts) stays 0.
Result<std::vector<Currency>> computeLengths(const Inputs &inputs, const Derived &derived);

// Both steps at once.
struct Calculation
{
    Derived derived;
    std::vector<Currency> lengths;
};

Result<Calculation> calculate(const Inputs &inputs);
