// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"
#include "results.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts a face builds from the inputs and the results: the block that copies the whole
// calculation, the summary a screen reader speaks, what a screen reader says of a result, and the
// widest texts the layout must make room for.
namespace calc {

// A screen reader hears the summary once typing has paused this long, after it has spoken the
// keys, or this long after a box is left: not at every keystroke.
inline constexpr std::chrono::milliseconds kSummaryAfterTyping{1000};
inline constexpr std::chrono::milliseconds kSummaryAfterLeaving{500};

// The sentences composed of figures, as patterns the catalogues translate whole.
inline constexpr std::string_view kUsesPattern = "uses {value}";
inline constexpr std::string_view kSummaryPattern =
    "Half wavelength {half}. Upper section {upper}. Lower section {lower}.";
inline constexpr std::string_view kUsedPattern = "{input} {value} used.";
inline constexpr std::string_view kPairPattern = "{first}, {second}";
// Two titles joined, as a window's title joins its own and the program's.
inline constexpr std::string_view kTitlesPattern = "{first} - {second}";
// A line of the copied block: a caption in words and what follows it, by the language's rule for
// the colon.
inline constexpr std::string_view kItemPattern = "{caption}: {value}";

// An input as its box shows it, and the value the figures use where the text does not say it.
struct InputText {
    std::string shown;
    std::optional<std::string> used;
};
using InputTexts = std::array<InputText, kInputCount>;

// The whole calculation as plain text for a logbook, one item a line, each line ended by a line
// feed: every input as its box shows it, with its unit and the value used where the text does not
// say it; every result with its caption, its text and its hint, under the meaning of its group; and
// the coil calculator's address.
std::string AllResults(const InputTexts& inputs, const ResultTexts& results);

// The figures a builder cuts by, in sentences for a screen reader: the half wavelength and the two
// section lengths by the K2ATY formula, each unit in words; then the value used by every input whose
// text does not say it.
std::string Summary(const InputTexts& inputs, const ResultTexts& results);

// What a screen reader says after a result's caption and text: its group and the hint, in words.
std::string ResultDescription(const ResultRow& row, const ResultText& text);

// Parts joined by blanks, empty parts left out: a line of the copied block or of the cutting sheet.
// A part that opens with a full-width bracket or ideographic punctuation, or follows an ideographic
// full stop, comma or full-width colon, has its space within that punctuation.
template <typename... Parts> std::string Joined(const Parts&... parts) {
    std::string text;
    const auto add = [&text](std::string_view part) {
        if (part.empty()) return;
        const bool fullWidth = part.starts_with("\uFF08") || part.starts_with("\u3001") ||
                               part.starts_with("\u3002") || text.ends_with("\u3002") || text.ends_with("\u3001") ||
                               text.ends_with("\uFF1A");
        if (!text.empty() && !fullWidth) text += ' ';
        text += part;
    };
    (add(parts), ...);
    return text;
}

// The note beside a box whose text does not say the value used.
std::string UsedNote(const std::string& used);

// An input's text, its unit (as shown, or in words for a screen reader) and, where the text does
// not say the value used, the note in brackets: "900 MHz (uses 500.000)".
std::string InputWithUnit(const InputText& input, std::string_view unit);
// The same as a screen reader says it: a typed text with its unit in words, and the value used.
std::string SpokenInput(std::string_view typed, std::string_view unit, const std::optional<std::string>& used);

// A text the catalogues translate, with its plural where its words follow a number.
struct Translatable {
    std::string_view text;
    std::string_view plural = {};
};
// Every text the catalogues translate, each once: what translators are given.
std::vector<Translatable> TranslatableTexts();

// The widest texts each box and each result can show, to make room for: a box's range at its
// decimals, a box's note at its bounds, and each result and its feet and inches at both corners
// of the inputs, where the figures are widest.
struct WidestTexts {
    std::array<std::vector<std::string>, kInputCount> inputs;
    std::array<std::vector<std::string>, kInputCount> notes;
    std::array<std::vector<std::string>, kResultCount> results;
    std::array<std::vector<std::string>, kResultCount> hints; // empty where a result has none
};
WidestTexts Widest(char separator);

} // namespace calc
