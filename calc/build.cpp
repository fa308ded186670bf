// SPDX-License-Identifier: GPL-3.0-or-later
#include "build.h"

#include "form.h"
#include "format.h"
#include "sheet.h"

#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace calc {
namespace {

struct Place {
    std::string_view name;
    const Words& words;
};

// Some voices read a colon out, as German ones say "Doppelpunkt": heard, a colon between a name and
// what follows is a comma's pause (an ideographic comma in Japanese). An address keeps its colon.
std::string Heard(std::string text) {
    for (const std::string_view colon : {"\u202F: ", "\u00A0: ", " : ", ": "})
        for (std::size_t at = text.find(colon); at != std::string::npos; at = text.find(colon, at))
            text.replace(at, colon.size(), ", ");
    for (std::size_t at = text.find("\uFF1A"); at != std::string::npos; at = text.find("\uFF1A", at))
        text.replace(at, 3, "\u3001");
    return text;
}

Words Same(std::string text) {
    return {text, Heard(text)};
}

// A pattern filled twice: with the parts as shown, and in words.
template <typename Pattern>
Words Sentence(const Pattern& pattern, std::string_view count, std::initializer_list<Place> places) {
    std::vector<Part> shown, spoken;
    for (const Place& place : places) {
        shown.push_back({place.name, place.words.shown});
        spoken.push_back({place.name, place.words.spoken});
    }
    std::string_view translated;
    if constexpr (std::is_same_v<Pattern, Plural>)
        translated = Tr(pattern, count);
    else
        translated = Tr(pattern);
    return {FillIn(translated, shown), Heard(FillIn(translated, spoken))};
}

Words Sentence(std::string_view pattern, std::initializer_list<Place> places) {
    return Sentence(pattern, {}, places);
}

// Blanks that keep a figure and its unit on one line.
std::string Unbroken(std::string text) {
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at))
        text.replace(at, 1, "\u00A0");
    return text;
}

// A figure and its unit: the symbol after a blank as shown ("110 mm"), the unit in words spoken.
Words WithUnit(double value, int decimals, std::string_view unit, char separator) {
    const std::string figure = FormatFixed(value, decimals, separator);
    return {Unbroken(WithResultUnit(figure, unit)), SpokenFigure(figure, unit)};
}

// A length as the results write one, with its feet and inches: "517.7cm (16 ft 11.8 in)".
Words Length(double cm, char separator) {
    const std::string figure = FormatFixed(cm, 1, separator);
    const std::string hint = FeetAndInches(cm, separator);
    Words length{WithResultUnit(figure, "cm"), SpokenFigure(figure, "cm")};
    if (hint.empty()) return length;
    length.shown = Joined(length.shown, Aside(Unbroken(hint)));
    length.spoken =
        Fill(kPairPattern, {{"first", length.spoken}, {"second", SpokenFeetAndInches(cm, separator)}});
    return length;
}

std::string_view Reason(ChokeLimit limit) {
    switch (limit) {
    case ChokeLimit::FewerThanOne: return kFewerThanOneTurn;
    case ChokeLimit::TooShort: return kWindingTooShort;
    case ChokeLimit::TooLong: return kWindingTooLong;
    case ChokeLimit::InvalidInput:
    case ChokeLimit::None: break;
    }
    return kCableInvalid;
}

} // namespace

Build MakeBuild(const Inputs& values, const Quantities& q, const ResultTexts& results,
                const BuildSettings& settings, char separator) {
    Build build;
    const double longer = 1 + settings.allowance / 100;
    build.cutUpper = q.LenUpper * longer;
    build.cutLower = q.LenLower * longer;
    const Words allowance = WithUnit(settings.allowance, 1, "%", separator);
    const auto cut = [&](double cm, Words& cutTo, Words& hint, Words& exact, Result result) {
        const std::string figure = WithResultUnit(FormatFixed(cm, 1, separator), "cm");
        cutTo = Sentence(kCutToPattern,
                         {{"length", Words{figure, SpokenFigure(FormatFixed(cm, 1, separator), "cm")}}});
        hint = {FeetAndInches(cm, separator), SpokenFeetAndInches(cm, separator)};
        const ResultText& exactLength = results[static_cast<std::size_t>(result)];
        exact = Sentence(kExactPattern,
                         {{"length", Words{exactLength.text, exactLength.spoken}}, {"allowance", allowance}});
    };
    cut(build.cutUpper, build.cutToUpper, build.cutHintUpper, build.exactUpper, Result::LenUpper);
    cut(build.cutLower, build.cutToLower, build.cutHintLower, build.exactLower, Result::LenLower);
    build.cutBoth = Sentence(kCutBothPattern, {{"upper", Length(build.cutUpper, separator)},
                                               {"lower", Length(build.cutLower, separator)}});

    // The choke for the middle of its band.
    const double middle = (q.ChokeLow + q.ChokeHigh) / 2;
    build.choke = DesignChoke(middle, settings.formDiameter, settings.coax);
    const ChokeDesign& choke = build.choke;
    const Words form = WithUnit(settings.formDiameter, 0, "mm", separator);
    const Words cable =
        settings.typedCoax
            ? Sentence(kTypedCablePattern, {{"braid", WithUnit(settings.coax.braid, 2, "mm", separator)},
                                            {"jacket", WithUnit(settings.coax.jacket, 2, "mm", separator)}})
            : Same(std::string(settings.coax.name));
    if (choke.possible) {
        const std::string wind = std::to_string(choke.wind);
        build.chokeTitle = Sentence(kChokeTurns, wind, {{"count", Same(wind)}, {"cable", cable}});
        build.chokeForm =
            Sentence(kChokeFormPattern,
                     {{"diameter", form}, {"length", WithUnit(choke.windingLength, 0, "mm", separator)}});
    } else {
        build.chokeTitle = Sentence(kNoChokePattern, {{"cable", cable}, {"diameter", form}});
        build.chokeForm = Same(std::string(Tr(Reason(choke.limit))));
    }
    build.chokeSentence =
        choke.possible
            ? Sentence(kChokeSentencePattern, {{"turns", build.chokeTitle}, {"form", build.chokeForm}})
            : Sentence(kNoChokeSentencePattern, {{"title", build.chokeTitle}, {"reason", build.chokeForm}});

    // What you need.
    BuildNotes need{Same(std::string(Tr(kWhatYouNeed))), {}};
    need.lines.push_back(
        Sentence(kNeedSectionPattern, {{"length", Length(build.cutUpper, separator)},
                                       {"diameter", WithUnit(values.Du, 1, "mm", separator)}}));
    const double coax = build.cutLower + (choke.possible ? choke.coaxLength : 0);
    need.lines.push_back(Sentence(choke.possible ? kNeedCoaxPattern : kNeedCoaxNoChokePattern,
                                  {{"cable", cable}, {"length", Length(coax, separator)}}));
    if (choke.possible)
        need.lines.push_back(
            Sentence(kNeedFormPattern,
                     {{"diameter", form}, {"length", WithUnit(choke.windingLength, 0, "mm", separator)}}));
    build.notes.push_back(std::move(need));

    // Winding the choke: the estimate with its uncertainty, then how to bring it into the band.
    BuildNotes winding{Same(std::string(Tr(kWindingTheChoke))), {}};
    winding.lines.push_back(Words{build.chokeTitle.shown, build.chokeTitle.spoken});
    if (choke.possible) {
        const std::string exact = FormatFixed(choke.turns, 1, separator);
        winding.lines.push_back(
            Sentence(kModelTurns, exact,
                     {{"count", Same(exact)}, {"frequency", WithUnit(middle, 3, "MHz", separator)}}));
        const std::string high = FormatFixed(choke.turnsHigh, 1, separator);
        winding.lines.push_back(
            Sentence(kTurnsRange, high,
                     {{"low", Same(FormatFixed(choke.turnsLow, 1, separator))}, {"count", Same(high)}}));
        const std::string wind = std::to_string(choke.wind);
        winding.lines.push_back(Sentence(kWindResonance, wind,
                                         {{"count", Same(wind)},
                                          {"resonance", WithUnit(choke.resonance, 3, "MHz", separator)},
                                          {"percent", WithUnit(choke.perTurn * 100, 1, "%", separator)}}));
        winding.lines.push_back(
            Sentence(kChokeFiguresPattern, {{"inductance", WithUnit(choke.inductance, 1, "µH", separator)},
                                            {"coax", Length(choke.coaxLength, separator)}}));
        for (const std::string_view step : {kWindMore, kFindResonance, kRemoveTurns, kModelCaveat})
            winding.lines.push_back(Same(std::string(Tr(step))));
    } else {
        winding.lines.push_back(build.chokeForm);
    }
    // Heard without the caption's colon, which a voice would read out.
    winding.lines.push_back(
        {Joined(Tr(kLinkCaption), kCoilCalculator), Joined(Meaning(Tr(kLinkCaption)), kCoilCalculator)});
    build.notes.push_back(std::move(winding));

    // Trim after measuring: each section scaled by the ratio of the measured to the wanted
    // frequency, from the lengths as cut.
    BuildNotes trim{Same(std::string(Tr(kTrimAfterMeasuring))), {}};
    if (!settings.measured || !std::isfinite(*settings.measured) || *settings.measured <= 0) {
        trim.lines.push_back(Same(std::string(Tr(kMeasureFirst))));
    } else {
        const double measured = *settings.measured;
        const double off = measured / values.f - 1;
        const Words measuredText = WithUnit(measured, 3, "MHz", separator);
        const Words frequency = WithUnit(values.f, 3, "MHz", separator);
        const double upper = build.cutUpper * (1 - measured / values.f);
        const double lower = build.cutLower * (1 - measured / values.f);
        const auto nothing = [separator](double cm) {
            return FormatFixed(std::abs(cm), 1, separator) == FormatFixed(0, 1, separator);
        };
        if (nothing(upper) && nothing(lower)) {
            trim.lines.push_back(Sentence(kMeasuredRightPattern, {{"measured", measuredText}}));
        } else {
            trim.lines.push_back(Sentence(off < 0 ? kMeasuredLowPattern : kMeasuredHighPattern,
                                          {{"measured", measuredText},
                                           {"percent", WithUnit(std::abs(off) * 100, 1, "%", separator)},
                                           {"frequency", frequency}}));
            for (const auto& [section, cm] :
                 {std::pair{kUpperSection, upper}, std::pair{kLowerSection, lower}})
                trim.lines.push_back(Sentence(cm > 0 ? kCutOffPattern : kAddPattern,
                                              {{"section", Same(std::string(Tr(section)))},
                                               {"length", Length(std::abs(cm), separator)}}));
        }
        build.farOff = std::abs(off) > kFarOff;
        if (build.farOff) trim.lines.push_back(Same(std::string(Tr(kFarOffPattern))));
    }
    build.notes.push_back(std::move(trim));
    return build;
}

std::string NotesInWords(const std::vector<BuildNotes>& notes) {
    std::string words;
    const auto sentence = [&words](const std::string& text) {
        // A text that ends its own sentence keeps its stop.
        const bool ended = text.ends_with('.') || text.ends_with("\u3002") || text.ends_with('!');
        words = Joined(words, ended ? text : Fill(kSentencePattern, {{"text", text}}));
    };
    for (const BuildNotes& note : notes) {
        sentence(note.heading.spoken);
        for (const Words& line : note.lines)
            sentence(line.spoken);
    }
    return words;
}

std::vector<Translatable> BuildTexts() {
    std::vector<Translatable> texts;
    for (const std::string_view text : {kSentencePattern,     kCutToPattern,         kExactPattern,
                                        kNoChokeSentencePattern, kCutBothPattern,
                                        kChokeFormPattern,    kChokeSentencePattern, kNoChokePattern,
                                        kFewerThanOneTurn,    kWindingTooShort,      kWindingTooLong,
                                        kCableInvalid,        kTypedCablePattern,    kWhatYouNeed,
                                        kNeedSectionPattern,  kNeedCoaxPattern,      kNeedCoaxNoChokePattern, kNeedFormPattern,
                                        kWindingTheChoke,     kChokeFiguresPattern,  kWindMore,
                                        kFindResonance,       kRemoveTurns,          kModelCaveat,
                                        kTrimAfterMeasuring,  kMeasureFirst,         kMeasuredLowPattern,
                                        kMeasuredHighPattern, kMeasuredRightPattern, kCutOffPattern,
                                        kAddPattern,          kFarOffPattern,        kForComparison})
        texts.push_back({text});
    for (const Plural& text : {kChokeTurns, kModelTurns, kTurnsRange, kWindResonance})
        texts.push_back({text.one, text.other});
    return texts;
}

} // namespace calc
