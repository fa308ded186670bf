// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QString;

// Screen readers meet a label that shows a figure or an address through its accessible text: the
// name says what it is, the text interface gives what it shows, the description its hover hint.
// Qt's own label interface gives the text only as the name, and only while the label has no name.
namespace label_accessibility {

// Makes the labels of the given class name use this interface; call it before such labels exist.
void Install();

// Tells screen readers that the label's text changed from `before` to its present text.
void TextChanged(QLabel& label, const QString& before);

} // namespace label_accessibility
