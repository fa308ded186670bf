// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program sets up around its window, shared by the program and its start-up benchmark.
class QWidget;

namespace application {

// Before the application object exists: the window is laid out in pixels at 96 dpi, and Qt scales
// it to the screen, fractions included.
void PrepareHighDpi();

// Before the application object exists: screen readers reach the program wherever the desktop runs
// an accessibility bus, also when the reader starts after the program (Qt 6.4 asks whether one is
// enabled only when it starts and never hears of it later). A user who sets
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON=0 or QT_ACCESSIBILITY=0 leaves it to Qt: the program then joins
// the bus only if a screen reader is enabled when it starts.
void PrepareAccessibility();

// The program's identity for the desktop: names, version and desktop entry.
void Identify();

// After the application object exists: the language of the program's words from the desktop's
// message settings (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), and Qt's own words, such as those of
// the editors' context menus, in the same language from Qt's installed translations.
void UseLanguage();

// After the message loop, the status to exit with. Qt 6.4's Wayland plugin can wait forever for its
// event thread while the application object is destroyed, with the window already gone: on Wayland
// the process ends here instead, without a teardown that has nothing to save.
int Finish(int status);

// Gives the program its window icon once `window` has first been painted: reading the icon's
// images would otherwise delay the first sight of the window.
void SetIconAfterFirstPaint(QWidget& window);

} // namespace application
