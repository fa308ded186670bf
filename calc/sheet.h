// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "build.h"
#include "dipole.h"
#include "results.h"
#include "texts.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The cutting sheet: the antenna drawn to scale with the lengths to cut, as SVG text that both faces
// show, print and save, its text alternative, and the table of every figure beside it.
namespace calc {

// The drawing's own units: it is as wide as this and as tall as its notes need; its texts are
// never smaller than kSheetSmallestText of them.
inline constexpr double kSheetWidth = 800;
inline constexpr double kSheetSmallestText = 12;

// The colours it is drawn in, as SVG paints: a window passes its palette's, a page "currentColor"
// on no paper, paper takes black on white.
struct SheetColours {
    std::string_view ink = "#000000";
    std::string_view paper = "#ffffff";
};

inline constexpr std::string_view kSheetHeadingPattern = "Vertical dipole for {frequency}";
inline constexpr std::string_view kUpperSection = "Upper section";
inline constexpr std::string_view kLowerSection = "Lower section";
inline constexpr std::string_view kFeedPoint = "Feed point";
inline constexpr std::string_view kCoaxToTransceiver = "Coax to the transceiver";
inline constexpr std::string_view kSheetPicturePattern =
    "A vertical dipole drawn to scale with its lengths. {summary} {choke}";
inline constexpr std::string_view kChokeBandPattern =
    "The choke must self-resonate between {low} and {high} {unit}.";
inline constexpr std::string_view kSheetQuantity = "Quantity";
inline constexpr std::string_view kSheetValue = "Value";
inline constexpr std::string_view kSheetFeetAndInches = "Feet and inches";
inline constexpr std::string_view kPrint = "Print…";
inline constexpr std::string_view kSaveAsPdf = "Save as PDF…";
inline constexpr std::string_view kSaveAsSvg = "Save as SVG…";
inline constexpr std::string_view kSaveSvg = "Save SVG";
inline constexpr std::string_view kClose = "Close";
inline constexpr std::string_view kPdfFiles = "PDF documents";
inline constexpr std::string_view kSvgFiles = "SVG images";

// The texts above, for the translators.
std::vector<std::string_view> SheetTexts();

// One line of the table of every figure: what it is, its text, and its feet and inches if any.
struct SheetRow {
    std::string item;
    std::string value;
    std::string hint;
    std::string spokenItem; // the item, the value and the hint as a screen reader says them, in words
    std::string spokenValue;
    std::string spokenHint;
};

// The five inputs as their boxes show them, then the fifteen results, in the language set.
std::vector<SheetRow> SheetTable(const InputTexts& inputs, const ResultTexts& results);

// What the drawing shows, in words: the figures a builder cuts by and the choke's band.
std::string SheetPicture(const InputTexts& inputs, const ResultTexts& results);

// One text of the drawing: where its baseline starts (or ends, or has its middle, as `anchor`
// says), its size and weight, in the drawing's units.
struct SheetText {
    double x = 0;
    double y = 0;
    double size = 0;
    bool bold = false;
    std::string_view anchor = "start"; // "start", "middle" or "end"
    std::string text;
};

// One line, ellipse or circle of the drawing: its id, element and attributes as SVG writes them.
// The sections and their dimension lines are named ("upper", "lower-dimension"), the others
// numbered ("s0", "s1", ...).
struct SheetShape {
    std::string id;
    std::string_view element;
    std::vector<std::pair<std::string_view, std::string>> attributes;
};

// The drawing: the upper section above the feed point and the coax's shield below it, to scale,
// with the lengths, diameters and isolation factors as the window writes them, the choke and its
// band, and the lengths of the rules of thumb. Every element has the same place in it whatever
// the figures, so that a face can change what changed and leave the rest.
struct SheetDrawing {
    double height = 0;
    std::string title;
    std::string description; // the picture in words
    std::vector<SheetShape> shapes;
    std::vector<SheetText> texts;
};

// The drawing as an SVG element without an XML declaration, so that it can stand in a page as
// well as in a file; without its texts where a face sets them in its own way.
std::string SheetSvg(const SheetDrawing& drawing, const SheetColours& colours = {}, bool withTexts = true);

// A place or a size in the drawing's units as the SVG writes it.
std::string SheetCoordinate(double value);

// The id of a text in the SVG: "t0", "t1", ...
std::string SheetTextId(std::size_t index);

// Everything of the cutting sheet for the figures now: the window's title, the drawing, the table,
// and the builder's figures and notes that the drawing shows, which a face gives a screen reader
// as text.
struct SheetView {
    std::string title;
    std::string fileName; // what a file of it is named, without its suffix: "Pendrake 14.200 MHz"
    SheetDrawing drawing;
    std::vector<SheetRow> table;
    Build build;
};
SheetView MakeSheet(const Inputs& values, const Quantities& q, const InputTexts& inputs,
                    const ResultTexts& results, char separator, const BuildSettings& settings = {});

// Text as XML character data or an attribute's value.
std::string XmlEscaped(std::string_view text);

// How wide a text of this size can be at most, in the drawing's units: what the layout reserves.
double SheetTextWidth(std::string_view text, double size, bool bold) noexcept;

} // namespace calc
