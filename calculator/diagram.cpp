#include "diagram.h"

#include <QCoreApplication>

#include <cmath>

Result<PlanView> planView(Currency displacement, Currency towPoints)
{
    if (towPoints.compare(0) <= 0)
        return Failure{InputField::TowPoints,
                       QCoreApplication::translate("planView", "A kite needs at least one tow point.")};
    if (towPoints.compare(diagram::MaxTowPoints) > 0)
        return Failure{InputField::TowPoints,
                       QCoreApplication::translate("planView", "At most %1 tow points can be drawn."),
                       Currency::fromWhole(diagram::MaxTowPoints)};
    const std::optional<Currency> drop = displacement.times(2400);
    if (!drop)
        return Failure{InputField::Displacement,
                       QCoreApplication::translate("planView", "The value is too large to draw.")};

    PlanView view;
    view.ringCentre = diagram::RingCentre;
    view.ringRadius = diagram::RingRadius;

    // The ring leaves the drawing position at its centre, in single
    // precision, and everything else is placed from there.
    const TwipPoint centre = view.ringCentre;
    const double x0 = centre.x;
    const double y0 = centre.y;
    const double r = view.ringRadius;
    // On the vertical through the centre, the displacement's share of the
    // diameter below the top of the ring.
    view.meetingPoint = TwipPoint{centre.x, float((y0 - r) + drop->toDouble())};

    // One line more than there are tow points: the last one lies over the
    // first when the count is whole. Every tow point up to N - 1 also gets
    // its number, from the same angle.
    for (std::int64_t i = 0; towPoints.compare(i) >= 0; ++i) {
        const double a = towPointAngle(i, towPoints);
        const double sine = std::sin(a);
        const double cosine = std::cos(a);
        view.lines.push_back({view.meetingPoint, TwipPoint{float(x0 + r * sine), float(y0 + r * cosine)}});
        if (towPoints.compare(i + 1) >= 0)
            view.numbers.push_back({TwipPoint{float(diagram::NumberCentreX + diagram::NumberRadius * sine),
                                              float(diagram::NumberCentreY + diagram::NumberRadius * cosine)},
                                    i + 1});
    }
    return view;
}
