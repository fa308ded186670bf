// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers meet, where Qt's own interfaces leave out what a blind user needs:
// - a result label is named by what it is, its text is the figure, its description the one it
//   keeps (its group and hover hint); it is presented as text (a paragraph), which readers speak
//   as caption, figure and description, where a named label would be spoken by its name alone;
// - the link is named by what it is, its text is the address, and it offers its actions, its copy
//   as Press;
// - a group box gives its title as text drawn where the title stands, so that reading the window
//   line by line reads the title on its own line, above the rows it groups;
// - the window is a frame with its title, and offers its own actions ("Copy all results");
// - the announcer is a notification, which readers speak as it appears.
namespace accessibility {

// Makes the program's widgets use these interfaces; call it once, when the program starts.
void Install();

} // namespace accessibility
