#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Where a window whose inner area is stored at `inner` goes so that all of it,
// frame included, lies on the screen's available area: moved just enough, or,
// when it is larger than that area, with its top-left corner at the area's
// top-left corner. A window that fits where it is stays there.
QRect placedOnScreen(const QRect &inner, const QMargins &frame, const QRect &available);

// Puts the window at its stored inner area, moved onto the available area of
// the screen that holds that place. At a large scale factor the stored place
// can lie partly below the screen's lower edge, out of the user's reach.
void placeOnScreen(QWidget *window, const QRect &inner);
