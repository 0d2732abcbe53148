#pragma once

#include "calculation.h"
#include "currency.h"
#include "twips.h"

#include <cstdint>
#include <vector>

// The plan-view sketch of the kite, in twips on the main window: the ring, a
// line from the meeting point to every tow point, and each tow point's number
// beside a dot on a wider circle. Its size and place are fixed; only the
// displacement and the tow-point count change it.
namespace diagram {

inline constexpr TwipPoint RingCentre{4150, 4275};
inline constexpr float RingRadius = 1200;
// The numbers' circle sits 200 left of and 100 above the ring's centre, so
// the text that begins at each dot stays clear of the ring.
inline constexpr double NumberCentreX = 3950;
inline constexpr double NumberCentreY = 4175;
inline constexpr double NumberRadius = 1400;

// More tow points than this would take the window minutes to list and draw,
// and no kite has them; the window refuses them before computing anything.
inline constexpr std::int64_t MaxTowPoints = 1000;

} // namespace diagram

struct DiagramLine
{
    TwipPoint from;
    TwipPoint to;
};

struct DiagramNumber
{
    TwipPoint dot;  // where the number's text begins
    std::int64_t number = 0;
};

struct PlanView
{
    TwipPoint ringCentre;
    float ringRadius = 0;
    TwipPoint meetingPoint;
    std::vector<DiagramLine> lines;
    std::vector<DiagramNumber> numbers;
};

// Fails for no tow points or fewer (every angle divides by the count), for more than
// diagram::MaxTowPoints, and for a displacement whose 2400-fold leaves the
// range of Currency.
Result<PlanView> planView(Currency displacement, Currency towPoints);
