// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet.h"

#include "form.h"
#include "format.h"
#include "language.h"
#include "sheet_file.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace calc {
namespace {

// The drawing's plan, in its units: the title on top, the antenna down the left half with its
// dimension lines, the labels to the right of them, the rules of thumb in a table at the foot.
constexpr double kMargin = 16;
constexpr double kAntennaX = 260;
constexpr double kTop = 116;
constexpr double kEnd = 506; // the lower section's end, where the choke begins
constexpr double kChokeLength = 46;
constexpr double kCoaxEnd = 596;
constexpr double kDimensionX = 320;
constexpr double kLabelX = 345;
constexpr double kLeftLabelEnd = 245;
constexpr double kTableTop = 662;
constexpr std::array<double, 3> kColumns{kMargin, 280, 540};
constexpr double kLineSpacing = 1.3;
// The notes under the table, in two columns of about the same height.
constexpr double kNotesTop = 790;
constexpr double kNotesGap = 24;
constexpr double kNoteSize = 12;
constexpr double kNoteSpacing = 1.22;
constexpr double kNoteHeadingSize = 14;

const ResultText& Of(const ResultTexts& results, Result result) {
    return results[static_cast<std::size_t>(result)];
}

std::string InputLine(const InputTexts& inputs, Input input) {
    const InputField& field = FieldOf(input);
    return Labelled(Tr(field.caption), InputWithUnit(inputs[static_cast<std::size_t>(input)], field.unit));
}

struct Line {
    std::string text;
    double size;
    bool bold = false;
};

// Lines set one under another, moved up or down as a whole so that blocks do not meet.
struct Block {
    std::vector<Line> lines;
    double wanted;          // where the middle of its anchor line would be, beside what it labels
    std::size_t anchor = 0; // the line a leader meets
    double top = 0;
    double Height() const {
        double height = 0;
        for (const Line& line : lines)
            height += line.size * kLineSpacing;
        return height;
    }
    // From the top to the middle of the anchor line.
    double AnchorOffset() const {
        double offset = 0;
        for (std::size_t i = 0; i < anchor; ++i)
            offset += lines[i].size * kLineSpacing;
        return offset + lines[anchor].size * kLineSpacing / 2;
    }
    double Anchor() const { return top + AnchorOffset(); }
};

// Each block as near its place as the others allow, all between `from` and `to`, in their order.
void Stack(std::vector<Block>& blocks, double from, double to, double gap) {
    double low = from;
    for (Block& block : blocks) {
        block.top = std::max(low, block.wanted - block.AnchorOffset());
        low = block.top + block.Height() + gap;
    }
    double high = to;
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        block->top = std::min(block->top, high - block->Height());
        high = block->top - gap;
    }
}

// A paragraph broken into lines at most `width` wide: at blanks, after the slashes of an address,
// and between ideographs and kana, which need none, but never before closing punctuation or a small
// kana nor after an opening bracket; a word wider than a line stands alone on one.
std::vector<std::string> Wrapped(std::string_view text, double size, bool bold, double width) {
    const auto length = [&text](std::size_t i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        return std::size_t{lead < 0x80 ? 1u : lead < 0xE0 ? 2u : lead < 0xF0 ? 3u : 4u};
    };
    // The code point of three bytes or more at `i`, or none.
    const auto point = [&text, &length](std::size_t i) -> char32_t {
        if (length(i) < 3 || i + 2 >= text.size()) return 0;
        const auto byte = [&text, i](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        return length(i) == 4 ? 0x10000u : ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    };
    // From the CJK radicals on: ideographs, kana and their punctuation.
    const auto ideograph = [&point](std::size_t i) { return point(i) >= 0x2E80; };
    const auto noStart = [&point](std::size_t i) {
        constexpr std::u32string_view kClosing = U"\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF09\u300D\u300F\uFF05\u30FC"
                                                 U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E"
                                                 U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
        const char32_t c = point(i);
        return c != 0 && kClosing.find(c) != std::u32string_view::npos;
    };
    // The last character before `end` is an opening bracket, of three bytes each.
    const auto opening = [&point](std::size_t end) {
        constexpr std::u32string_view kOpening = U"\uFF08\u300C\u300E";
        return end >= 3 && kOpening.find(point(end - 3)) != std::u32string_view::npos;
    };
    // The end of the piece at `at`: a word with the blank after it, or one ideograph or kana.
    const auto pieceEnd = [&](std::size_t at) {
        std::size_t end = at;
        if (ideograph(end)) return end + length(end);
        // The slashes after an address's scheme keep it with the host: no line ends in "https://".
        for (std::size_t slashes = 2; slashes >= 2 && end < text.size() && text[end] != ' ';) {
            while (end < text.size() && text[end] != ' ' && !ideograph(end) && text[end] != '/')
                end += length(end);
            for (slashes = 0; end < text.size() && text[end] == '/'; ++slashes)
                ++end;
        }
        while (end < text.size() && text[end] == ' ')
            ++end;
        return end;
    };
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = pieceEnd(at);
        while (end < text.size() && (noStart(end) || opening(end)))
            end = noStart(end) ? end + length(end) : pieceEnd(end);
        const std::string_view piece = text.substr(at, end - at);
        std::string longer = line + std::string(piece);
        while (longer.ends_with(' '))
            longer.pop_back();
        if (!line.empty() && SheetTextWidth(longer, size, bold) > width) {
            while (line.ends_with(' '))
                line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
        }
        line += piece;
        at = end;
    }
    while (line.ends_with(' '))
        line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// Sets the drawing's elements in the order in which they are drawn.
class Canvas {
  public:
    explicit Canvas(SheetDrawing& drawing) : drawing_(drawing) {}

    // A text at most `width` wide: a smaller font where it would be wider, never below the smallest.
    void Text(double x, double baseline, const Line& line, std::string_view anchor, double width) {
        double size = line.size;
        const double wide = SheetTextWidth(line.text, size, line.bold);
        if (wide > width) size = std::max(kSheetSmallestText, size * width / wide);
        drawing_.texts.push_back({x, baseline, size, line.bold, anchor, line.text});
    }

    void Set(double x, const Block& block, double width) {
        double y = block.top;
        for (const Line& line : block.lines) {
            // The baseline sits a little below the middle of the line's height.
            Text(x, y + line.size * (kLineSpacing / 2 + 0.35), line, "start", width);
            y += line.size * kLineSpacing;
        }
    }

    void Shape(std::string_view element, std::vector<std::pair<std::string_view, std::string>> attributes,
               std::string_view id = {}) {
        drawing_.shapes.push_back(
            {id.empty() ? 's' + std::to_string(drawing_.shapes.size()) : std::string(id), element,
             std::move(attributes)});
    }

    void Stroke(double x1, double y1, double x2, double y2, double width, std::string_view dashes = {},
                std::string_view id = {}) {
        std::vector<std::pair<std::string_view, std::string>> attributes{
            {"x1", SheetCoordinate(x1)},
            {"y1", SheetCoordinate(y1)},
            {"x2", SheetCoordinate(x2)},
            {"y2", SheetCoordinate(y2)},
            {"stroke-width", SheetCoordinate(width)}};
        if (!dashes.empty()) attributes.emplace_back("stroke-dasharray", dashes);
        Shape("line", std::move(attributes), id);
    }

  private:
    SheetDrawing& drawing_;
};

// A dimension line between two heights: the line, a tick at each end, and a dot at its middle
// where the label's leader begins.
void Dimension(Canvas& drawing, double from, double to, std::string_view id) {
    drawing.Stroke(kDimensionX, from, kDimensionX, to, 1.2, {}, id);
    for (const double y : {from, to})
        drawing.Stroke(kDimensionX - 7, y, kDimensionX + 7, y, 1.2);
}

} // namespace

std::vector<std::string_view> SheetTexts() {
    return {kSheetHeadingPattern,
            kChokeBandPattern,
            kUpperSection,
            kLowerSection,
            kFeedPoint,
            kCoaxToTransceiver,
            kSheetPicturePattern,
            kSheetQuantity,
            kSheetValue,
            kSheetFeetAndInches,
            kPrint,
            kSaveAsPdf,
            kSaveAsSvg,
            kSaveSvg,
            kClose,
            kPdfFiles,
            kSvgFiles};
}

std::string XmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default:
            // Control characters other than tab and line ends are not allowed in XML at all.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                escaped += ' ';
            else
                escaped += c;
        }
    }
    return escaped;
}

double SheetTextWidth(std::string_view text, double size, bool bold) noexcept {
    // Wider than any usual proportional font's average: digits of DejaVu Sans are 0.64 em, its
    // bold ones 0.70; ideographs and kana are one em.
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        ems += length >= 3 ? 1.0 : (bold ? 0.74 : 0.66);
        i += length;
    }
    return ems * size;
}

std::vector<SheetRow> SheetTable(const InputTexts& inputs, const ResultTexts& results) {
    std::vector<SheetRow> rows;
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const InputField& field = kInputFields[i];
        const std::string item(Meaning(Tr(field.caption)));
        rows.push_back({item,
                        InputWithUnit(inputs[i], field.unit),
                        {},
                        SpokenCaption(item),
                        SpokenInput(inputs[i].shown, field.unit, inputs[i].used),
                        {}});
    }
    for (std::size_t i = 0; i < kResultCount; ++i) {
        const std::string item(Tr(kResultRows[i].item));
        rows.push_back({item, results[i].text, results[i].hint, SpokenCaption(item), results[i].spoken,
                        results[i].spokenHint});
    }
    return rows;
}

std::string SheetPicture(const InputTexts& inputs, const ResultTexts& results) {
    const ResultText& band = Of(results, Result::ChokeBand);
    const std::string choke = Fill(
        kChokeBandPattern, {{"low", band.low}, {"high", band.high}, {"unit", Tr(UnitInWords(band.unit))}});
    return Fill(kSheetPicturePattern, {{"summary", Summary(inputs, results)}, {"choke", choke}});
}

SheetView MakeSheet(const Inputs& values, const Quantities& q, const InputTexts& inputs,
                    const ResultTexts& results, char separator, const BuildSettings& settings) {
    SheetView sheet;
    sheet.fileName = SheetFileName(values.f, separator);
    sheet.build = MakeBuild(values, q, results, settings, separator);
    const Build& build = sheet.build;
    Canvas drawing(sheet.drawing);
    const double pageWidth = kSheetWidth - 2 * kMargin;

    // The title: the frequency, and the half wavelength with its feet and inches.
    const InputText& frequency = inputs[static_cast<std::size_t>(Input::Frequency)];
    const std::string frequencyText = WithResultUnit(frequency.shown, FieldOf(Input::Frequency).unit);
    const std::string title = Fill(kSheetHeadingPattern, {{"frequency", frequencyText}});
    drawing.Text(kMargin, 46, {title, 24, true}, "start", pageWidth);
    const ResultText& half = Of(results, Result::HalfWL);
    drawing.Text(kMargin, 80,
                 {Labelled(Tr(RowOf(Result::HalfWL).caption),
                           Joined(half.text, half.hint.empty() ? std::string() : Aside(half.hint))),
                  16},
                 "start", pageWidth);

    // The sections to scale: where the feed point divides the antenna's height.
    double share = q.LenUpper / (q.LenUpper + q.LenLower);
    if (!std::isfinite(share) || share < 0 || share > 1) share = 0.5;
    const double feed = kTop + (kEnd - kTop) * share;
    const auto wire = [](double diameter) {
        return 2 + 6 * std::clamp(std::isfinite(diameter) ? diameter : 0.0, 0.0, 75.0) / 75;
    };
    drawing.Stroke(kAntennaX, kTop, kAntennaX, feed, wire(values.Du), {}, "upper");
    drawing.Stroke(kAntennaX, feed, kAntennaX, kEnd, wire(values.Dl), {}, "lower");
    // The feed point: where the inner conductor leaves the shield.
    drawing.Shape("circle", {{"cx", SheetCoordinate(kAntennaX)},
                             {"cy", SheetCoordinate(feed)},
                             {"r", "5"},
                             {"stroke-width", "2"}});
    // The choke: turns of the coax at the lower section's end; the coax goes on to the transceiver.
    for (int turn = 0; turn < 5; ++turn)
        drawing.Shape("ellipse", {{"cx", SheetCoordinate(kAntennaX)},
                                  {"cy", SheetCoordinate(kEnd + 5 + turn * (kChokeLength - 10) / 4)},
                                  {"rx", "18"},
                                  {"ry", "5"},
                                  {"stroke-width", "1.5"}});
    drawing.Stroke(kAntennaX, kEnd + kChokeLength, kAntennaX, kCoaxEnd, wire(values.Dl), "6 5");

    // The dimension lines, and the lines that carry the heights over to them.
    for (const double y : {kTop, feed, kEnd})
        drawing.Stroke(kAntennaX + 10, y, kDimensionX + 9, y, 0.8, "3 3");
    Dimension(drawing, kTop, feed, "upper-dimension");
    Dimension(drawing, feed, kEnd, "lower-dimension");

    // The labels to the right: each section's formula, the length to cut with its allowance and the
    // exact one, its diameter and isolation factor; the choke's band and turns.
    const auto section = [&](Group group, const Words& cutTo, const Words& cutHint, const Words& exact,
                             Input diameter, Input isolation, double middle) {
        Block block{{{std::string(Tr(FieldOf(group)->meaning)), 15, true}, {cutTo.shown, 22, true}}, middle};
        if (!cutHint.shown.empty()) block.lines.push_back({cutHint.shown, 14});
        block.lines.push_back({exact.shown, 13});
        block.lines.push_back({InputLine(inputs, diameter), 13});
        block.lines.push_back({InputLine(inputs, isolation), 13});
        block.anchor = 1; // the length to cut, beside the middle of its dimension line
        return block;
    };
    std::vector<Block> blocks;
    blocks.push_back(section(Group::K2ATYUpper, build.cutToUpper, build.cutHintUpper, build.exactUpper,
                             Input::DiameterUpper, Input::IsolationUpper, (kTop + feed) / 2));
    blocks.push_back(section(Group::K2ATYLower, build.cutToLower, build.cutHintLower, build.exactLower,
                             Input::DiameterLower, Input::IsolationLower, (feed + kEnd) / 2));
    const double labelWidth = kSheetWidth - kMargin - kLabelX;
    Block choke{{{std::string(Tr(RowOf(Result::ChokeBand).caption)), 14, true},
                 {Of(results, Result::ChokeBand).text, 14}},
                kEnd + kChokeLength / 2};
    for (const Words* line : {&build.chokeTitle, &build.chokeForm})
        for (std::string& wrapped : Wrapped(line->shown, 13, line == &build.chokeTitle, labelWidth))
            choke.lines.push_back({std::move(wrapped), 13, line == &build.chokeTitle});
    blocks.push_back(std::move(choke));
    Stack(blocks, kTop - 30, kTableTop - 44, 12);
    const std::array<double, 3> from{(kTop + feed) / 2, (feed + kEnd) / 2, kEnd + kChokeLength / 2};
    const std::array<double, 3> fromX{kDimensionX, kDimensionX, kAntennaX + 20};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        drawing.Set(kLabelX, blocks[i], labelWidth);
        drawing.Stroke(fromX[i], from[i], kLabelX - 6, blocks[i].Anchor(), 0.8);
    }

    // To the left: the feed point and where the coax goes.
    const double leftWidth = kLeftLabelEnd - kMargin;
    drawing.Text(kLeftLabelEnd, feed + 5, {std::string(Tr(kFeedPoint)), 14}, "end", leftWidth);
    drawing.Text(kLeftLabelEnd, kCoaxEnd - 2, {std::string(Tr(kCoaxToTransceiver)), 13}, "end", leftWidth);

    // The rules of thumb in a table for comparison: a column a rule, a row a section.
    drawing.Stroke(kMargin, kTableTop - 22, kSheetWidth - kMargin, kTableTop - 22, 0.8);
    const double columnWidth = kColumns[2] - kColumns[1] - 12;
    drawing.Text(kColumns[0], kTableTop, {std::string(Tr(kForComparison)), 14, true}, "start", columnWidth);
    drawing.Text(kColumns[1], kTableTop, {std::string(Tr(FieldOf(Group::LA1ICUpper)->title)), 14, true},
                 "start", columnWidth);
    drawing.Text(kColumns[2], kTableTop, {std::string(Tr(FieldOf(Group::VK1NAMUpper)->title)), 14, true},
                 "start", kSheetWidth - kMargin - kColumns[2]);
    const std::array<std::array<Result, 2>, 2> rules{
        {{Result::LA1ICUpper, Result::VK1NAMUpper}, {Result::LA1ICLower, Result::VK1NAMLower}}};
    const std::array<std::string_view, 2> sections{kUpperSection, kLowerSection};
    for (std::size_t row = 0; row < 2; ++row) {
        const double baseline = kTableTop + 28 + static_cast<double>(row) * 38;
        drawing.Text(kColumns[0], baseline, {std::string(Tr(sections[row])), 14, true}, "start", columnWidth);
        for (std::size_t rule = 0; rule < 2; ++rule) {
            const ResultText& text = Of(results, rules[row][rule]);
            const double width = rule == 0 ? columnWidth : kSheetWidth - kMargin - kColumns[2];
            drawing.Text(kColumns[rule + 1], baseline, {text.text, 15}, "start", width);
            if (!text.hint.empty())
                drawing.Text(kColumns[rule + 1], baseline + 17, {text.hint, 13}, "start", width);
        }
    }

    // The builder's notes under a line, each paragraph wrapped to a column, flowing from the first
    // column into the second where they reach half their height; a heading stays with what follows.
    drawing.Stroke(kMargin, kNotesTop - 26, kSheetWidth - kMargin, kNotesTop - 26, 0.8);
    const double noteWidth = (pageWidth - kNotesGap) / 2;
    struct Paragraph {
        std::vector<std::string> lines;
        bool heading;
        double Height() const {
            return heading ? kNoteHeadingSize * kLineSpacing + 2
                           : static_cast<double>(lines.size()) * kNoteSize * kNoteSpacing + 3;
        }
    };
    std::vector<Paragraph> paragraphs;
    for (const BuildNotes& note : build.notes) {
        if (!paragraphs.empty()) paragraphs.back().lines.emplace_back(); // a gap before a heading
        paragraphs.push_back({{note.heading.shown}, true});
        for (const Words& line : note.lines)
            paragraphs.push_back({Wrapped(line.shown, kNoteSize, false, noteWidth), false});
    }
    double total = 0;
    for (const Paragraph& paragraph : paragraphs)
        total += paragraph.Height();
    double x = kMargin, y = kNotesTop, bottom = kNotesTop;
    bool second = false;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const Paragraph& paragraph = paragraphs[i];
        const double next = paragraph.heading && i + 1 < paragraphs.size() ? paragraphs[i + 1].Height() : 0;
        if (!second && y - kNotesTop + (paragraph.Height() + next) / 2 > total / 2) {
            second = true;
            x += noteWidth + kNotesGap;
            y = kNotesTop;
        }
        if (paragraph.heading) {
            drawing.Text(x, y, {paragraph.lines.front(), kNoteHeadingSize, true}, "start", noteWidth);
        } else {
            for (std::size_t k = 0; k < paragraph.lines.size(); ++k)
                if (!paragraph.lines[k].empty())
                    drawing.Text(x, y + static_cast<double>(k) * kNoteSize * kNoteSpacing,
                                 {paragraph.lines[k], kNoteSize}, "start", noteWidth);
        }
        y += paragraph.Height();
        bottom = std::max(bottom, y);
    }
    sheet.drawing.height = std::ceil(bottom + kMargin);

    sheet.title = Fill(kTitlesPattern, {{"first", Tr(kCuttingSheet)}, {"second", title}});
    sheet.drawing.title = sheet.title;
    sheet.drawing.description =
        Joined(SheetPicture(inputs, results), build.cutBoth.spoken, build.chokeSentence.spoken);
    sheet.table = SheetTable(inputs, results);
    return sheet;
}

std::string SheetCoordinate(double value) {
    return FormatFixed(std::isfinite(value) ? value : 0, 2, '.');
}

std::string SheetTextId(std::size_t index) {
    return 't' + std::to_string(index);
}

std::string SheetSvg(const SheetDrawing& drawing, const SheetColours& colours, bool withTexts) {
    const std::string ink = XmlEscaped(colours.ink), paper = XmlEscaped(colours.paper);
    const std::string width = SheetCoordinate(kSheetWidth), height = SheetCoordinate(drawing.height);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
                      "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                      "\" role=\"img\" aria-label=\"" + XmlEscaped(drawing.description) +
                      "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
    svg += "<title>" + XmlEscaped(drawing.title) + "</title>\n";
    svg += "<desc>" + XmlEscaped(drawing.description) + "</desc>\n";
    if (colours.paper != "none")
        svg += "<rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\" fill=\"" + paper +
               "\"/>\n";
    svg += "<g fill=\"none\" stroke=\"" + ink + "\" stroke-linecap=\"round\">\n";
    for (const SheetShape& shape : drawing.shapes) {
        svg += '<';
        svg += shape.element;
        svg += " id=\"" + XmlEscaped(shape.id) + '"';
        for (const auto& [name, value] : shape.attributes) {
            svg += ' ';
            svg += name;
            svg += "=\"" + XmlEscaped(value) + '"';
        }
        svg += "/>\n";
    }
    svg += "</g>\n";
    if (withTexts) {
        // The words are the image's; its name says them all, so a screen reader does not read them
        // again one by one (Firefox would).
        svg += "<g fill=\"" + ink + "\" stroke=\"none\" aria-hidden=\"true\">\n";
        for (std::size_t i = 0; i < drawing.texts.size(); ++i) {
            const SheetText& text = drawing.texts[i];
            svg += "<text id=\"" + SheetTextId(i) + "\" x=\"" + SheetCoordinate(text.x) + "\" y=\"" +
                   SheetCoordinate(text.y) + "\" font-size=\"" + SheetCoordinate(text.size) + '"';
            if (text.bold) svg += " font-weight=\"bold\"";
            if (text.anchor != "start") svg += " text-anchor=\"" + std::string(text.anchor) + '"';
            svg += '>' + XmlEscaped(text.text) + "</text>\n";
        }
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

} // namespace calc
