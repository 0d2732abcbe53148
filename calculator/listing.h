#pragma once

#include "currency.h"

#include <QLocale>
#include <QString>

#include <vector>

// The text of the results label: one entry per distinct line length, each
// labelled by its tow point or by the mirrored pair that shares it, entries
// separated by two lone carriage returns, none after the last.
QString listingText(const std::vector<Currency> &lengths, Currency vsteps, Currency towPoints,
                    const QLocale &locale = QLocale());
// The same, with the locale's number rules already looked up.
QString listingText(const std::vector<Currency> &lengths, Currency vsteps, Currency towPoints,
                    const Currency::TextRules &rules);
