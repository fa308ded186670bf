// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_state.h"

#include "language.h"
#include "unicode.h"

#include <array>

namespace calc {

FormState::FormState(const NumberFormat& format) : format_(format) {
    for (std::size_t i = 0; i < kBoxCount; ++i) {
        const InputField& field = FieldOf(static_cast<Input>(i));
        boxes_[i] = InputBox(field.settings);
        // A box that may be left empty starts so.
        if (!field.optional) shown_[i] = Widened(boxes_[i].Rewrite(format_));
    }
    Compute();
}

std::optional<double> FormState::ValueOf(Input input) const {
    if (!ReadNumber(shown_[Index(input)], format_)) return std::nullopt;
    return Box(input).Value();
}

std::u16string FormState::Rewritten(Input input) {
    if (FieldOf(input).optional && !ReadNumber(shown_[Index(input)], format_)) return {};
    return Widened(Box(input).Rewrite(format_));
}

void FormState::SetFormat(const NumberFormat& format) {
    format_ = format;
    // Every box's note and words follow the format, at the next event whichever box it is in.
    boxesStale_ = true;
}

View& FormState::Begin() {
    view_.summary = SummaryTimer::Keep;
    view_.summaryPause = {};
    view_.say.clear();
    view_.copy.clear();
    view_.showSheet = false;
    return view_;
}

void FormState::Compute(std::optional<Input> changed) {
    values_ = {.f = Box(Input::Frequency).Value(),
               .Du = Box(Input::DiameterUpper).Value(),
               .Dl = Box(Input::DiameterLower).Value(),
               .Iu = Box(Input::IsolationUpper).Value(),
               .Il = Box(Input::IsolationLower).Value()};
    quantities_ = Calculate(values_);
    results_ = FormatResults(quantities_, format_.decimal);
    sheet_.reset();
    // A box's view depends on that box and the format alone: after an edit only the edited one
    // is written again.
    if (changed && !boxesStale_) {
        ComputeBox(Index(*changed));
    } else {
        for (std::size_t i = 0; i < kBoxCount; ++i)
            ComputeBox(i);
        boxesStale_ = false;
    }
    for (std::size_t i = 0; i < kResultCount; ++i) {
        const ResultText& text = results_[i];
        ResultView& shown = view_.results[i];
        shown.text = text.text;
        shown.hint = text.hint;
        shown.description = ResultDescription(kResultRows[i], text);
        shown.spoken = text.spoken;
    }
}

void FormState::ComputeBox(std::size_t i) {
    const InputBox& box = boxes_[i];
    const InputField& field = FieldOf(static_cast<Input>(i));
    // An optional box says nothing of a value it does not have.
    InputText text{Utf8(shown_[i]), field.optional && !ReadNumber(shown_[i], format_)
                                        ? std::nullopt
                                        : box.UsedInstead(shown_[i], format_)};
    BoxView& shown = view_.boxes[i];
    shown.text = text.shown;
    shown.value = box.Value();
    shown.note = text.used ? UsedNote(*text.used) : std::string();
    if (i < kInputCount) texts_[i] = text;
    // What a screen reader says of the value: the text with its unit in words, and the note.
    const std::string typed = Utf8(Trimmed(shown_[i]));
    shown.spoken = SpokenInput(typed, field.unit, text.used);
    shown.unit = SpokenUnit(typed, field.unit);
    shown.canStepUp = box.CanStepUp(shown_[i], format_.decimal);
    shown.canStepDown = box.CanStepDown(shown_[i], format_.decimal);
}

const View& FormState::Changed(Input input, std::u16string_view shown, std::optional<Pause> pause) {
    View& view = Begin();
    shown_[Index(input)] = shown;
    Compute(input);
    // The summary says the calculator's figures: the sheet's own boxes leave its pause as it is.
    if (pause && Index(input) < kInputCount) {
        view.summary = SummaryTimer::Start;
        view.summaryPause = PauseOf(*pause);
    }
    return view;
}

const View& FormState::Show() {
    Begin();
    // At the first show every box is written in the format set by then; later shows, as when the
    // window comes back from an icon, keep what the user typed.
    if (!shownBefore_) {
        shownBefore_ = true;
        for (std::size_t i = 0; i < kBoxCount; ++i)
            shown_[i] = Rewritten(static_cast<Input>(i));
    }
    Compute();
    heard_ = Summary(texts_, results_);
    return view_;
}

const View& FormState::Read(Input input, std::u16string_view text) {
    Box(input).Read(text, format_);
    return Changed(input, text, Pause::AfterTyping);
}

const View& FormState::Enter(Input input) {
    return Changed(input, Rewritten(input), Pause::AfterTyping);
}

const View& FormState::Leave(Input input) {
    return Changed(input, Rewritten(input), Pause::AfterLeaving);
}

const View& FormState::Rewrite(Input input) {
    return Changed(input, Rewritten(input), std::nullopt);
}

const View* FormState::Step(Input input, int count) {
    const BoxView& box = view_.Box(input);
    if (count == 0 || !(count > 0 ? box.canStepUp : box.canStepDown)) return nullptr;
    // An empty measured resonance steps from the frequency, where it is expected to lie.
    if (input == Input::Measured && !ValueOf(input)) Box(input).SetValue(Box(Input::Frequency).Value());
    return &Changed(input, Widened(Box(input).Step(count, format_)), Pause::AfterTyping);
}

const View& FormState::ChooseCoax(std::size_t coax) {
    View& view = Begin();
    view.coax = std::min(coax, kCoaxes.size());
    sheet_.reset();
    return view;
}

const View& FormState::ChooseJacket(Jacket jacket) {
    View& view = Begin();
    view.jacket = jacket;
    sheet_.reset();
    return view;
}

const View& FormState::Recalculate() {
    Begin();
    Compute();
    return view_;
}

const View& FormState::SummaryDue() {
    View& view = Begin();
    std::string summary = Summary(texts_, results_);
    if (summary != heard_) view.say = heard_ = std::move(summary);
    return view;
}

const View& FormState::Do(Command command) {
    View& view = Begin();
    switch (command) {
    case Command::CopyAllResults: view.copy = AllResults(texts_, results_); break;
    case Command::CopyAddress: view.copy = kCoilCalculator; break;
    case Command::SayFigures:
        // Said again whatever was heard, and not once more when the pause ends.
        view.summary = SummaryTimer::Stop;
        view.say = heard_ = Summary(texts_, results_);
        break;
    case Command::CuttingSheet: view.showSheet = true; break;
    }
    if (const std::string_view done = FieldOf(command).done; !done.empty()) view.say = Tr(done);
    return view;
}

const SheetView& FormState::Sheet() {
    if (sheet_) return *sheet_;
    BuildSettings settings{.allowance = Box(Input::Allowance).Value(),
                           .measured = ValueOf(Input::Measured),
                           .formDiameter = Box(Input::FormDiameter).Value(),
                           .typedCoax = view_.TypedCoax()};
    settings.coax = settings.typedCoax ? Coax{Tr(kOtherCoax), Box(Input::BraidDiameter).Value(),
                                              Box(Input::JacketDiameter).Value(), view_.jacket}
                                       : kCoaxes[view_.coax];
    sheet_ = MakeSheet(values_, quantities_, texts_, results_, format_.decimal, settings);
    return *sheet_;
}

} // namespace calc
