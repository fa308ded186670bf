// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers meet, where Qt's own interfaces leave out what a blind user needs:
// - a result label is named by what it is, its text is the figure, its description the one it
//   keeps (its group and hover hint); it is presented as text (a paragraph), which readers speak
//   as caption, figure and description, where a named label would be spoken by its name alone;
// - the link is named by what it is, its text is the address, and it offers its actions, its copy
//   as Press;
// - a caption with a name of its own is read as that name where its text is drawn: in words,
//   without the colons the window shows;
// - a group box is named by its meaning and gives it as text drawn where the title stands, so that
//   reading the window line by line reads it on its own line, above the rows it groups;
// - the window is a frame with its title, and offers its own actions ("Copy all results");
// - the announcer is a notification, which readers speak as it appears;
// - a result tells of a new text only while it has the focus;
// - the scroll bars of a window too large for its screen are left to the mouse.
namespace accessibility {

// Makes the program's widgets use these interfaces; call it once, when the program starts.
void Install();

} // namespace accessibility
