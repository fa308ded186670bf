// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "choke.h"
#include "form.h"
#include "results.h"

#include <array>
#include <chrono>
#include <span>
#include <string>

// What a face shows after an event of the user's: every box, every result, and what is to be done
// now (a summary timer, words to say, text for the clipboard, the cutting sheet), all from one
// calculation. A face copies it to its own elements and decides nothing.
namespace calc {

struct BoxView {
    std::string text;   // as the box shows it
    double value = 0;   // what the figures use
    std::string note;   // beside the box where its text does not say the value; empty where it does
    std::string spoken; // the text with its unit in words, then the note: the value a screen reader says
    std::string unit;   // the unit beside the box in words, in the form its figure takes; empty for none
    bool canStepUp = false;
    bool canStepDown = false;
};

struct ResultView {
    std::string text;
    std::string hint;        // shown on hover; empty for none
    std::string description; // said after the caption and the text: the group and the hint in words
    std::string spoken;      // the text in words
};

// What the face does with its one timer for the summary: leaves it, starts it (again) for
// `summaryPause`, or stops it.
enum class SummaryTimer { Keep, Start, Stop };

struct View {
    std::array<BoxView, kBoxCount> boxes; // the calculator's, then the cutting sheet's
    std::array<ResultView, kResultCount> results;
    SummaryTimer summary = SummaryTimer::Keep;
    std::chrono::milliseconds summaryPause{0};
    std::string say;        // for a screen reader to say now; empty for nothing
    std::string copy;       // for the clipboard now; empty for nothing
    bool showSheet = false; // the cutting sheet is asked for
    // The choke's cable: an index of kCoaxes, or kCoaxes.size() for one typed, then its jacket.
    std::size_t coax = 0;
    Jacket jacket = Jacket::PVC;
    bool TypedCoax() const { return coax >= kCoaxes.size(); }
    std::span<const CommandField> commands = kCommands;

    const BoxView& Box(Input input) const { return boxes[static_cast<std::size_t>(input)]; }
    const ResultView& Of(Result result) const { return results[static_cast<std::size_t>(result)]; }
};

} // namespace calc
