// SPDX-License-Identifier: GPL-3.0-or-later
#include "TAnnouncer.h"

#include <QAccessible>

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Of no size, so that reading the window line by line does not meet it.
    setGeometry(0, 0, 0, 0);
    hide();
}

void TAnnouncer::Announce(const QString& message) {
    if (!QAccessible::isActive()) return;
    hide();
    setAccessibleName(message);
    show();
}
