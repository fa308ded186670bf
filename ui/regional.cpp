// SPDX-License-Identifier: GPL-3.0-or-later
#include "regional.h"

#include <QLocale>

TRegionalFormat SystemRegionalFormat() {
    const QLocale locale = QLocale::system();
    return {locale.decimalPoint(), locale.groupSeparator()};
}
