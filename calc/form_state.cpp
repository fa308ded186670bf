// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_state.h"

#include "language.h"
#include "unicode.h"

#include <array>

namespace calc {

FormState::FormState(const NumberFormat& format) : format_(format) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        boxes_[i] = InputBox(kInputFields[i].settings);
        shown_[i] = Widened(boxes_[i].Rewrite(format_));
    }
    Compute();
}

void FormState::SetFormat(const NumberFormat& format) {
    format_ = format;
}

View& FormState::Begin() {
    view_.summary = SummaryTimer::Keep;
    view_.summaryPause = {};
    view_.say.clear();
    view_.copy.clear();
    view_.showSheet = false;
    return view_;
}

void FormState::Compute() {
    values_ = {.f = Box(Input::Frequency).Value(),
               .Du = Box(Input::DiameterUpper).Value(),
               .Dl = Box(Input::DiameterLower).Value(),
               .Iu = Box(Input::IsolationUpper).Value(),
               .Il = Box(Input::IsolationLower).Value()};
    quantities_ = Calculate(values_);
    results_ = FormatResults(quantities_, format_.decimal);
    sheet_.reset();
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const InputBox& box = boxes_[i];
        const InputField& field = kInputFields[i];
        InputText& text = texts_[i];
        text = {Utf8(shown_[i]), box.UsedInstead(shown_[i], format_)};
        BoxView& shown = view_.boxes[i];
        shown.text = text.shown;
        shown.value = box.Value();
        shown.note = text.used ? UsedNote(*text.used) : std::string();
        // What a screen reader says of the value: the text with its unit in words, and the note.
        const std::string typed = Utf8(Trimmed(shown_[i]));
        const std::string_view unit = UnitInWords(field.unit);
        shown.spoken = typed.empty() ? typed : Joined(typed, unit.empty() ? unit : Tr(unit));
        if (!shown.spoken.empty() && !shown.note.empty()) {
            shown.spoken = Fill(kPairPattern, {{"first", shown.spoken}, {"second", shown.note}});
        } else if (!shown.note.empty()) {
            shown.spoken = shown.note;
        }
        shown.canStepUp = box.CanStepUp(shown_[i], format_.decimal);
        shown.canStepDown = box.CanStepDown(shown_[i], format_.decimal);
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

const View& FormState::Changed(Input input, std::u16string_view shown, std::optional<Pause> pause) {
    View& view = Begin();
    shown_[Index(input)] = shown;
    Compute();
    if (pause) {
        view.summary = SummaryTimer::Start;
        view.summaryPause = PauseOf(*pause);
    }
    return view;
}

const View& FormState::Show() {
    Begin();
    for (std::size_t i = 0; i < kInputCount; ++i)
        shown_[i] = Widened(boxes_[i].Rewrite(format_));
    Compute();
    heard_ = Summary(texts_, results_);
    return view_;
}

const View& FormState::Read(Input input, std::u16string_view text) {
    Box(input).Read(text, format_);
    return Changed(input, text, Pause::AfterTyping);
}

const View& FormState::Enter(Input input) {
    return Changed(input, Widened(Box(input).Rewrite(format_)), Pause::AfterTyping);
}

const View& FormState::Leave(Input input) {
    return Changed(input, Widened(Box(input).Rewrite(format_)), Pause::AfterLeaving);
}

const View& FormState::Rewrite(Input input) {
    return Changed(input, Widened(Box(input).Rewrite(format_)), std::nullopt);
}

const View* FormState::Step(Input input, int count) {
    const BoxView& box = view_.Box(input);
    if (count == 0 || !(count > 0 ? box.canStepUp : box.canStepDown)) return nullptr;
    return &Changed(input, Widened(Box(input).Step(count, format_)), Pause::AfterTyping);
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
    if (!sheet_) sheet_ = MakeSheet(values_, quantities_, texts_, results_, format_.decimal);
    return *sheet_;
}

} // namespace calc
