// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "build.h"
#include "dipole.h"
#include "form.h"
#include "input_box.h"
#include "number_reading.h"
#include "results.h"
#include "sheet.h"
#include "texts.h"
#include "view.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// What a face keeps of the form between the user's events: the five boxes with the texts they
// show, the number format, the figures shown, and what a screen reader heard last. A face hands it
// each event and shows the View it returns; it keeps no rule of its own. Each event that changes a
// box computes the figures once, and everything the View holds comes from that calculation.
class FormState {
  public:
    // The boxes at their initial values, written in `format`, and the figures for them.
    explicit FormState(const NumberFormat& format = {});

    // The regional format for reading, writing and the separator keys from now on; texts already
    // shown keep their separator until they are next written.
    void SetFormat(const NumberFormat& format);
    const NumberFormat& Format() const { return format_; }

    InputBox& Box(Input input) { return boxes_[Index(input)]; }
    const InputBox& Box(Input input) const { return boxes_[Index(input)]; }
    // The value of a box that may be left empty, where its text gives one.
    std::optional<double> ValueOf(Input input) const;
    // What typing one printable character enters.
    TypedCharacter Type(char16_t c) const { return calc::Type(c, format_); }

    // The events. The form is shown: at the first show every box written in the format set then;
    // the figures count as heard.
    const View& Show();
    // Text typed, pasted or dropped into a box, as it now stands there.
    const View& Read(Input input, std::u16string_view text);
    // Enter in a box, and leaving it: its text rewritten as its value.
    const View& Enter(Input input);
    const View& Leave(Input input);
    // A box's text written from its value, as when it is given its settings: no event of the user's.
    const View& Rewrite(Input input);
    // An arrow step of `count` steps; none where the box cannot step that way.
    const View* Step(Input input, int count);
    // The figures written again in the format set now.
    const View& Recalculate();
    // The end of the pause after which the summary is due: it is said unless it was heard.
    const View& SummaryDue();
    const View& Do(Command command);
    // The choke's cable: an index of kCoaxes, or kCoaxes.size() for one typed; its jacket.
    const View& ChooseCoax(std::size_t coax);
    const View& ChooseJacket(Jacket jacket);

    // What the last event gave.
    const View& Current() const { return view_; }
    // The cutting sheet for the figures of the last event.
    const SheetView& Sheet();

    // Each input as its box shows it, and the value used where its text does not say it; the
    // five values; the results' texts.
    const InputTexts& Texts() const { return texts_; }
    const Inputs& Values() const { return values_; }
    const ResultTexts& Results() const { return results_; }

    // The summary is said once the user pauses: this long after a keystroke, or after leaving a box.
    enum class Pause { AfterTyping, AfterLeaving };
    static constexpr std::chrono::milliseconds PauseOf(Pause pause) {
        return pause == Pause::AfterTyping ? kSummaryAfterTyping : kSummaryAfterLeaving;
    }

  private:
    static std::size_t Index(Input input) { return static_cast<std::size_t>(input); }
    // A new event: nothing to say, copy or time yet.
    View& Begin();
    // The box's text as it now shows, and the figures for every box's value.
    const View& Changed(Input input, std::u16string_view shown, std::optional<Pause> pause);
    // The text a box shows when it is rewritten: its value, or nothing for an optional box whose
    // text gives none.
    std::u16string Rewritten(Input input);
    // The figures for every box's value, and the views of every box or of the one that changed.
    void Compute(std::optional<Input> changed = std::nullopt);
    void ComputeBox(std::size_t box);

    NumberFormat format_;
    std::array<InputBox, kBoxCount> boxes_;
    std::array<std::u16string, kBoxCount> shown_;
    Inputs values_{};
    Quantities quantities_{};
    InputTexts texts_;
    ResultTexts results_;
    View view_;
    std::optional<SheetView> sheet_; // made when first asked for after an event
    std::string heard_;
    bool shownBefore_ = false;
    bool boxesStale_ = true; // the format changed since the boxes' views were last written
};

} // namespace calc
