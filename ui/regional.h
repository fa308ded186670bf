// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// The user's regional number format as the operating system gives it.
struct TRegionalFormat {
    QString decimalSymbol;
    QString groupSeparator;
};

// Where the window takes the regional format from; tests put their own in its place.
using TRegionalSource = std::function<TRegionalFormat()>;

TRegionalFormat SystemRegionalFormat();
