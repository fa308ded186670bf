// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "choke.h"
#include "dipole.h"
#include "language.h"
#include "results.h"
#include "texts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a builder takes to the garden: the lengths to cut with a trimming allowance, the choke to
// wind, what to have at hand, and how much to trim once the cut antenna's resonance is measured;
// each text as it is shown and as a screen reader says it.
namespace calc {

// A text as shown, with its symbols, and in words.
struct Words {
    std::string shown;
    std::string spoken;
};

// The sheet's own settings: the allowance, a measured resonance if any, and the choke's form and
// cable.
struct BuildSettings {
    double allowance = 2;           // percent the sections are cut longer than computed
    std::optional<double> measured; // MHz, where the cut antenna resonates
    double formDiameter = 110;      // mm
    Coax coax = kCoaxes.front();
    bool typedCoax = false; // the cable's diameters typed, not one of kCoaxes
};

// A measurement this far off the frequency, as a fraction, points at another fault than length.
inline constexpr double kFarOff = 0.15;

// One part of the builder's notes: its heading and its lines.
struct BuildNotes {
    Words heading;
    std::vector<Words> lines;
};

struct Build {
    // The sections cut longer by the allowance, cm, and their lines on the drawing.
    double cutUpper = 0;
    double cutLower = 0;
    Words cutToUpper, cutToLower;     // "Cut to 517.7cm"
    Words cutHintUpper, cutHintLower; // its feet and inches
    Words exactUpper, exactLower;     // "507.5cm exact, 2.0 % to trim"
    ChokeDesign choke;
    Words chokeTitle;    // "Choke: 24 turns of RG-58", or why there is none
    Words chokeForm;     // "on a 110 mm form, winding 119 mm long"
    Words chokeSentence; // both in a sentence, for the picture's words
    Words cutBoth;       // both lengths to cut in one sentence, for the picture's words
    // What you need, winding the choke, trimming after measuring.
    std::vector<BuildNotes> notes;
    bool farOff = false; // the measurement is more than kFarOff off the frequency
};

Build MakeBuild(const Inputs& values, const Quantities& q, const ResultTexts& results,
                const BuildSettings& settings, char separator);

// The notes in words as one text, each heading and line a sentence of its own, for a screen reader
// to read with pauses between them.
std::string NotesInWords(const std::vector<BuildNotes>& notes);
inline constexpr std::string_view kSentencePattern = "{text}.";

// The texts above, for the translators.
std::vector<Translatable> BuildTexts();

inline constexpr std::string_view kCutToPattern = "Cut to {length}";
inline constexpr std::string_view kExactPattern = "{length} exact, {allowance} to trim";
inline constexpr std::string_view kCutBothPattern =
    "Cut the upper section to {upper} and the lower section to {lower}.";
inline constexpr Plural kChokeTurns{"Choke: {count} turn of {cable}", "Choke: {count} turns of {cable}"};
inline constexpr std::string_view kChokeFormPattern = "on a {diameter} form, winding {length} long";
inline constexpr std::string_view kChokeSentencePattern = "{turns}, {form}.";
inline constexpr std::string_view kNoChokePattern = "No choke of {cable} on a {diameter} form";
// Where no choke can be wound: the title above, then why, a sentence of its own.
inline constexpr std::string_view kNoChokeSentencePattern = "{title}. {reason}";
inline constexpr std::string_view kFewerThanOneTurn =
    "Even one turn resonates below the band: choose a smaller form or a thinner cable.";
inline constexpr std::string_view kWindingTooShort =
    "The winding would be too short for its diameter: choose a smaller form.";
inline constexpr std::string_view kWindingTooLong =
    "The winding would be longer than eight times its diameter: choose a larger form.";
inline constexpr std::string_view kCableInvalid =
    "These are no cable's diameters: the braid must be thinner than the jacket.";
inline constexpr std::string_view kTypedCablePattern = "coax with {braid} braid and {jacket} jacket";

inline constexpr std::string_view kWhatYouNeed = "What you need";
inline constexpr std::string_view kNeedSectionPattern = "Upper section: {length} of {diameter} wire or tube";
inline constexpr std::string_view kNeedCoaxPattern =
    "Lower section and choke: {length} of {cable}, then the feed line to the transceiver";
// The same where no choke can be wound on the form chosen.
inline constexpr std::string_view kNeedCoaxNoChokePattern =
    "Lower section: {length} of {cable}, then the feed line to the transceiver";
inline constexpr std::string_view kNeedFormPattern = "Coil form: {diameter} across, at least {length} long";

inline constexpr std::string_view kWindingTheChoke = "Winding the choke";
inline constexpr Plural kModelTurns{"The model asks for {count} turn for the band's middle, {frequency}.",
                                    "The model asks for {count} turns for the band's middle, {frequency}."};
inline constexpr Plural kTurnsRange{"Within the model's stated error: {low} to {count} turn.",
                                    "Within the model's stated error: {low} to {count} turns."};
inline constexpr Plural kWindResonance{
    "{count} turn resonates at about {resonance}, and one more lowers it by about {percent}.",
    "{count} turns resonate at about {resonance}, and one more lowers it by about {percent}."};
inline constexpr std::string_view kChokeFiguresPattern =
    "Inductance {inductance}, {coax} of coax in the winding.";
inline constexpr std::string_view kWindMore = "Wind a turn or two more than that, close together.";
inline constexpr std::string_view kFindResonance =
    "Find its self-resonance: measure S21 through the choke with a VNA and look for the deepest notch, or "
    "couple a dip meter to the coil.";
inline constexpr std::string_view kRemoveTurns =
    "Remove turns, or spread them apart, until it lies in the band.";
inline constexpr std::string_view kModelCaveat =
    "The jacket's part of the model is our own and not yet measured: trust the measurement.";

inline constexpr std::string_view kTrimAfterMeasuring = "Trim after measuring";
inline constexpr std::string_view kMeasureFirst =
    "Measure where the cut antenna resonates and enter it as the measured resonance: the sheet then says "
    "how much to cut off or add.";
inline constexpr std::string_view kMeasuredLowPattern =
    "Measured at {measured}, {percent} below {frequency}: the sections are too long.";
inline constexpr std::string_view kMeasuredHighPattern =
    "Measured at {measured}, {percent} above {frequency}: the sections are too short.";
inline constexpr std::string_view kMeasuredRightPattern =
    "Measured at {measured}: on frequency, nothing to trim.";
inline constexpr std::string_view kCutOffPattern = "{section}: cut off {length}";
inline constexpr std::string_view kAddPattern = "{section}: add {length}";
inline constexpr std::string_view kFarOffPattern =
    "So far off, something else is wrong: check the choke and every connection before you cut.";
inline constexpr std::string_view kForComparison = "For comparison";

} // namespace calc
