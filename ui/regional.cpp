#include "regional.h"

#include <QLocale>

TRegionalFormat SystemRegionalFormat() {
    const QLocale locale = QLocale::system();
    return {locale.decimalPoint(), locale.groupSeparator()};
}
