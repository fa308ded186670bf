// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/dipole.h"
#include "calc/form.h"
#include "calc/format.h"
#include "calc/language.h"
#include "calc/results.h"
#include "calc/sheet.h"
#include "calc/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string name;
    calc::Inputs values;
    char separator;
    std::string language;
};

calc::InputTexts Shown(const calc::Inputs& values, char separator) {
    const std::array<double, calc::kInputCount> numbers{values.f, values.Du, values.Dl, values.Iu, values.Il};
    calc::InputTexts texts;
    for (std::size_t i = 0; i < calc::kInputCount; ++i)
        texts[i].shown = calc::FormatFixed(numbers[i], calc::kInputFields[i].settings.decimals, separator);
    return texts;
}

// An element of the drawing as the test reads it back: its name, attributes and text.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
};

std::string Unescaped(std::string_view text, std::string& error) {
    static const std::map<std::string, char> entities{
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') error = "a bare < in text";
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i);
        const auto entity = end == std::string_view::npos
                                ? entities.end()
                                : entities.find(std::string(text.substr(i + 1, end - i - 1)));
        if (entity == entities.end()) {
            error = "an unknown entity at " + std::string(text.substr(i, 12));
            return out;
        }
        out += entity->second;
        i = end;
    }
    return out;
}

// A strict reading of the subset of XML the drawing is written in: elements with quoted attributes,
// character data with the five entities, nothing else. Any other construct is an error, as is an
// element closed out of order or a document that is not one element.
std::vector<Element> Parse(const std::string& xml, std::string& error) {
    std::vector<Element> elements;
    std::vector<std::pair<std::string, std::size_t>> open;
    std::size_t i = 0;
    int roots = 0;
    while (i < xml.size() && error.empty()) {
        const std::size_t lt = xml.find('<', i);
        const std::string text = Unescaped(std::string_view(xml).substr(i, lt - i), error);
        if (!open.empty())
            elements[open.back().second].text += text;
        else if (text.find_first_not_of(" \n") != std::string::npos)
            error = "text outside the root";
        if (lt == std::string::npos) break;
        const std::size_t gt = xml.find('>', lt);
        if (gt == std::string::npos) {
            error = "an unclosed tag";
            break;
        }
        std::string tag = xml.substr(lt + 1, gt - lt - 1);
        i = gt + 1;
        if (tag.starts_with('/')) {
            if (open.empty() || open.back().first != tag.substr(1))
                error = "</" + tag + "> out of order";
            else
                open.pop_back();
            continue;
        }
        const bool empty = tag.ends_with('/');
        if (empty) tag.pop_back();
        Element element;
        std::size_t at = tag.find_first_of(" \n");
        element.name = tag.substr(0, at);
        while (at != std::string::npos && error.empty()) {
            at = tag.find_first_not_of(" \n", at);
            if (at == std::string::npos) break;
            const std::size_t eq = tag.find("=\"", at);
            const std::size_t close = eq == std::string::npos ? eq : tag.find('"', eq + 2);
            if (close == std::string::npos) {
                error = "an attribute without a quoted value in <" + tag + ">";
                break;
            }
            const std::string name = tag.substr(at, eq - at);
            if (name.find_first_of("<>&\" ") != std::string::npos || element.attributes.contains(name))
                error = "a bad or repeated attribute name in <" + tag + ">";
            element.attributes[name] = Unescaped(std::string_view(tag).substr(eq + 2, close - eq - 2), error);
            at = close + 1;
            if (at < tag.size() && tag[at] != ' ' && tag[at] != '\n') error = "attributes run together";
        }
        if (open.empty()) ++roots;
        elements.push_back(std::move(element));
        if (!empty) open.emplace_back(elements.back().name, elements.size() - 1);
    }
    if (error.empty() && !open.empty()) error = "<" + open.back().first + "> never closed";
    if (error.empty() && roots != 1) error = "not one root element";
    return elements;
}

double Number(const Element& element, const std::string& attribute) {
    return std::stod(element.attributes.at(attribute));
}

struct Box {
    double left, top, right, bottom;
};

class SheetTest : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override { calc::SetLanguage(GetParam().language); }
    void TearDown() override { calc::SetLanguage("en"); }
};

TEST_P(SheetTest, DrawingIsWellFormedAndShowsTheWindowsFigures) {
    const Case& c = GetParam();
    const calc::InputTexts inputs = Shown(c.values, c.separator);
    const calc::Quantities q = calc::Calculate(c.values);
    const calc::ResultTexts results = calc::FormatResults(q, c.separator);
    const calc::SheetView sheet = calc::MakeSheet(c.values, q, inputs, results, c.separator);
    const std::string svg = calc::SheetSvg(sheet.drawing);
    const double height = sheet.drawing.height;
    std::string error;
    const std::vector<Element> elements = Parse(svg, error);
    ASSERT_EQ(error, "") << svg;
    ASSERT_EQ(elements.front().name, "svg");

    std::vector<std::string> texts;
    for (const Element& element : elements)
        if (element.name == "text") texts.push_back(element.text);
    const auto shows = [&texts](const std::string& wanted) {
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    };
    const auto within = [&texts](const std::string& wanted) {
        return std::any_of(texts.begin(), texts.end(), [&wanted](const std::string& text) {
            return text.find(wanted) != std::string::npos;
        });
    };
    using calc::Result;
    for (const Result result : {Result::LA1ICUpper, Result::LA1ICLower, Result::VK1NAMUpper,
                                Result::VK1NAMLower, Result::ChokeBand}) {
        const calc::ResultText& text = results[static_cast<std::size_t>(result)];
        EXPECT_TRUE(shows(text.text)) << text.text;
        if (!text.hint.empty()) {
            EXPECT_TRUE(shows(text.hint)) << text.hint;
        }
    }
    // The sections' lengths to cut, with their feet and inches, and the exact lengths beside them.
    const calc::Build& build = sheet.build;
    for (const calc::Words* words : {&build.cutToUpper, &build.cutToLower, &build.cutHintUpper,
                                     &build.cutHintLower, &build.exactUpper, &build.exactLower})
        EXPECT_TRUE(shows(words->shown)) << words->shown;
    for (const Result result : {Result::LenUpper, Result::LenLower})
        EXPECT_TRUE(within(results[static_cast<std::size_t>(result)].text));
    EXPECT_NEAR(build.cutUpper, q.LenUpper * 1.02, 1e-9 * q.LenUpper);
    // Every note of the builder's, whole, in its lines.
    std::string all;
    for (const std::string& text : texts)
        all += text + ' ';
    for (const calc::BuildNotes& note : build.notes) {
        EXPECT_TRUE(shows(note.heading.shown)) << note.heading.shown;
        for (const calc::Words& line : note.lines) {
            std::string words = line.shown;
            std::erase(words, ' ');
            std::string drawn = all;
            std::erase(drawn, ' ');
            EXPECT_NE(drawn.find(words), std::string::npos) << line.shown;
        }
    }
    const calc::ResultText& half = results[static_cast<std::size_t>(Result::HalfWL)];
    EXPECT_NE(svg.find(calc::XmlEscaped(calc::Joined(half.text, calc::Aside(half.hint)))), std::string::npos);
    for (const calc::Input input : {calc::Input::DiameterUpper, calc::Input::DiameterLower,
                                    calc::Input::IsolationUpper, calc::Input::IsolationLower}) {
        const calc::InputField& field = calc::FieldOf(input);
        const std::string line = calc::Labelled(
            calc::Tr(field.caption), calc::WithResultUnit(inputs[static_cast<std::size_t>(input)].shown, field.unit));
        EXPECT_TRUE(shows(line)) << line;
        // A full-width colon has its space within it.
        EXPECT_EQ(line.find("\uFF1A "), std::string::npos) << line;
    }
    EXPECT_TRUE(shows(std::string(calc::Tr(calc::kFeedPoint))));
    // An address breaks after the slashes of its path, never after its scheme's; a full-width colon
    // has its space within it; no line starts with closing punctuation or ends with an opening bracket.
    for (const std::string& text : texts) {
        EXPECT_FALSE(text.ends_with("//")) << text;
        EXPECT_EQ(text.find("\uFF1A "), std::string::npos) << text;
        for (const std::string_view closing : {"\u3001", "\u3002", "\uFF09", "\u30C3"})
            EXPECT_FALSE(text.starts_with(closing)) << text;
        EXPECT_FALSE(text.ends_with("\uFF08")) << text;
    }
    // The text alternative is the root's name and its description: the picture, the lengths to cut
    // and the choke.
    const std::string label = elements.front().attributes.at("aria-label");
    EXPECT_TRUE(label.starts_with(calc::SheetPicture(inputs, results))) << label;
    EXPECT_NE(label.find(build.cutBoth.spoken), std::string::npos) << label;
    EXPECT_NE(label.find(build.chokeSentence.spoken), std::string::npos) << label;
    EXPECT_EQ(elements.front().attributes.at("role"), "img");

    // The sections to scale: their drawn heights stand as their lengths.
    std::map<std::string, const Element*> byId;
    for (const Element& element : elements)
        if (element.attributes.contains("id")) byId[element.attributes.at("id")] = &element;
    const double upper = Number(*byId.at("upper"), "y2") - Number(*byId.at("upper"), "y1");
    const double lower = Number(*byId.at("lower"), "y2") - Number(*byId.at("lower"), "y1");
    EXPECT_NEAR(upper / (upper + lower), q.LenUpper / (q.LenUpper + q.LenLower), 0.01 / (upper + lower));
    EXPECT_GT(upper + lower, 0.3 * height);
    for (const std::string id : {"upper-dimension", "lower-dimension"})
        EXPECT_NEAR(Number(*byId.at(id), "y2") - Number(*byId.at(id), "y1"),
                    id == "upper-dimension" ? upper : lower, 0.01);

    // Every text inside the sheet and clear of every other, at the widest any font would set it.
    std::vector<std::pair<Box, std::string>> boxes;
    for (const Element& element : elements) {
        if (element.name != "text") continue;
        const double size = Number(element, "font-size");
        EXPECT_GE(size, calc::kSheetSmallestText) << element.text;
        const double width =
            calc::SheetTextWidth(element.text, size, element.attributes.contains("font-weight"));
        const std::string anchor =
            element.attributes.contains("text-anchor") ? element.attributes.at("text-anchor") : "start";
        const double x = Number(element, "x"), y = Number(element, "y");
        const double left = anchor == "end" ? x - width : anchor == "middle" ? x - width / 2 : x;
        boxes.push_back({{left, y - 0.95 * size, left + width, y + 0.25 * size}, element.text});
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i].first;
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= calc::kSheetWidth && a.bottom <= height)
            << boxes[i].second << " leaves the sheet";
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j].first;
            EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
                << boxes[i].second << " meets " << boxes[j].second;
        }
    }
}

TEST_P(SheetTest, TableHoldsEveryFigureAndPictureSaysTheBand) {
    const Case& c = GetParam();
    calc::InputTexts inputs = Shown(c.values, c.separator);
    inputs[0].used = "14.2005";
    const calc::ResultTexts results = calc::FormatResults(calc::Calculate(c.values), c.separator);
    const std::vector<calc::SheetRow> rows = calc::SheetTable(inputs, results);
    ASSERT_EQ(rows.size(), calc::kInputCount + calc::kResultCount);
    for (std::size_t i = 0; i < calc::kInputCount; ++i)
        EXPECT_TRUE(rows[i].value.starts_with(inputs[i].shown)) << rows[i].value;
    EXPECT_NE(rows[0].value.find(calc::UsedNote("14.2005")), std::string::npos);
    for (std::size_t i = 0; i < calc::kResultCount; ++i) {
        const calc::SheetRow& row = rows[calc::kInputCount + i];
        EXPECT_EQ(row.value, results[i].text);
        EXPECT_EQ(row.hint, results[i].hint);
        EXPECT_EQ(row.item, calc::Tr(calc::kResultRows[i].item));
        // L/D in words for a screen reader, the rest as shown.
        EXPECT_EQ(row.spokenItem.find('/'), std::string::npos) << row.spokenItem;
    }
    // Each result of a group is named with its group, so that no two rows read the same.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_NE(rows[i].item, rows[j].item);

    const std::string picture = calc::SheetPicture(inputs, results);
    EXPECT_TRUE(picture.find(calc::Summary(inputs, results)) != std::string::npos) << picture;
    // The band in a sentence of the language's own, its ends in words.
    const calc::ResultText& band = results[static_cast<std::size_t>(calc::Result::ChokeBand)];
    EXPECT_NE(
        picture.find(calc::Fill(calc::kChokeBandPattern,
                                {{"low", band.low}, {"high", band.high}, {"unit", calc::Tr("megahertz")}})),
        std::string::npos)
        << picture;
    if (c.language != "en") {
        EXPECT_EQ(picture.find("drawn to scale"), std::string::npos) << picture;
    }
}

std::vector<Case> Cases() {
    std::vector<Case> cases{
        {"Default", {14.2, 8, 1.5, 1, 0.96}, '.', "en"},
        {"LowestThinWire", {0.01, 0.1, 0.1, 1, 1}, '.', "en"},
        {"HighestThickWire", {500, 75, 75, 1, 1}, ',', "de"},
        {"HighestThinWire", {500, 0.1, 0.1, 0.001, 0.01}, ',', "fr"},
        {"LowestThickWire", {0.01, 75, 75, 0.001, 0.01}, ',', "es"},
        {"UpperBarelyThere", {0.01, 75, 0.1, 0.001, 1}, ',', "it"},
        {"LowerBarelyThere", {0.01, 0.1, 75, 1, 0.01}, '.', "ja"},
    };
    std::mt19937 random(37);
    const auto within = [&random](calc::Input input) {
        const calc::InputSettings& s = calc::FieldOf(input).settings;
        // Frequencies spread over their decades, the others evenly.
        if (input == calc::Input::Frequency)
            return std::exp(std::uniform_real_distribution(std::log(s.minimum), std::log(s.maximum))(random));
        return std::uniform_real_distribution(s.minimum, s.maximum)(random);
    };
    const std::array<std::string, 6> languages{"en", "de", "es", "fr", "it", "ja"};
    for (int i = 0; i < 24; ++i) {
        const calc::Inputs values{within(calc::Input::Frequency), within(calc::Input::DiameterUpper),
                                  within(calc::Input::DiameterLower), within(calc::Input::IsolationUpper),
                                  within(calc::Input::IsolationLower)};
        cases.push_back({"Random" + std::to_string(i), values, i % 2 ? ',' : '.',
                         languages[static_cast<std::size_t>(i) % languages.size()]});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Inputs, SheetTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(SheetText, EscapesWhatXmlReserves) {
    EXPECT_EQ(calc::XmlEscaped("a<b & \"c\" 'd'>\x01"), "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt; ");
    // A colour from a face goes into an attribute: it cannot end the attribute early.
    const calc::Inputs values{14.2, 8, 1.5, 1, 0.96};
    const calc::Quantities q = calc::Calculate(values);
    const std::string svg = calc::SheetSvg(
        calc::MakeSheet(values, q, Shown(values, '.'), calc::FormatResults(q, '.'), '.').drawing,
        {.ink = "red\" onload=\"x", .paper = "#fff"});
    std::string error;
    const std::vector<Element> elements = Parse(svg, error);
    ASSERT_EQ(error, "");
    for (const Element& element : elements)
        EXPECT_FALSE(element.attributes.contains("onload"));
}

TEST(SheetText, WidthCountsIdeographsAsWholeEms) {
    EXPECT_DOUBLE_EQ(calc::SheetTextWidth("給電点", 10, false), 30);
    EXPECT_GT(calc::SheetTextWidth("Speisepunkt", 10, true), calc::SheetTextWidth("Speisepunkt", 10, false));
    EXPECT_GT(calc::SheetTextWidth("é", 10, false), 0);
    EXPECT_LT(calc::SheetTextWidth("é", 10, false), 10);
}

} // namespace
