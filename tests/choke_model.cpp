// SPDX-License-Identifier: GPL-3.0-or-later
// The choke model's figures for other programs: scripts/choke takes every number it publishes in
// docs/choke.md from here, so that no formula is written twice. Each line of standard input is one
// request; each line of output one JSON object, numbers at full precision:
//   coil TURNS DIAMETER PITCH WIRE PERMITTIVITY [INSIDE]
//                                                 a coil's figures (mm), and its bare resonance
//                                                 with a former of permittivity INSIDE
//   former LENGTH_OVER_DIAMETER INSIDE            Knight's velocity factor and quasi-static
//                                                 capacitance per cm of diameter, with a former
//   design FREQUENCY FORM BRAID JACKET MATERIAL   the designer's answer (material PVC, PE or FEP)
//   constants                                     the stated error, the checked range, the cables
#include "calc/choke.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Number(double value) {
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 17);
    return std::string(text.data(), written.ptr);
}

class Json {
  public:
    Json& Add(const std::string& key, double value) { return Raw(key, Number(value)); }
    Json& Add(const std::string& key, std::string_view text) {
        return Raw(key, '"' + std::string(text) + '"');
    }
    Json& Raw(const std::string& key, const std::string& value) {
        text_ += (text_.empty() ? "{" : ", ") + ('"' + key + "\": ") + value;
        return *this;
    }
    std::string Text() const { return text_.empty() ? "{}" : text_ + "}"; }

  private:
    std::string text_;
};

bool Material(const std::string& name, calc::Jacket& material) {
    for (const calc::Jacket jacket : calc::kJackets)
        if (name == std::string(calc::JacketName(jacket)).substr(0, name.size()) && !name.empty()) {
            material = jacket;
            return true;
        }
    return false;
}

std::string_view LimitName(calc::ChokeLimit limit) {
    switch (limit) {
    case calc::ChokeLimit::None: return "none";
    case calc::ChokeLimit::InvalidInput: return "invalid input";
    case calc::ChokeLimit::FewerThanOne: return "fewer than one turn";
    case calc::ChokeLimit::TooShort: return "too short";
    case calc::ChokeLimit::TooLong: return "too long";
    }
    return "";
}

std::string CoilFigures(const calc::Coil& coil, double inside) {
    const double lengthOverDiameter = calc::WindingLength(coil) / coil.diameter;
    const double quasiStatic =
        calc::QuasiStaticCapacitance(calc::WindingLength(coil), coil.diameter, coil.pitch);
    // The classical estimate for comparison: the inductance across the quasi-static capacitance.
    const double lumped =
        1 / (2 * 3.14159265358979323846 * std::sqrt(calc::Inductance(coil) * quasiStatic)) * 1e3;
    return Json()
        .Add("inductance", calc::Inductance(coil))
        .Add("lumped_resonance", lumped)
        .Add("former_resonance", calc::BareResonance(coil, inside))
        .Add("nagaoka", calc::Nagaoka(lengthOverDiameter))
        .Add("rosa_self", calc::RosaSelf(coil.pitch, coil.wire))
        .Add("rosa_mutual", calc::RosaMutual(coil.turns))
        .Add("velocity_factor", calc::HelicalVelocityFactor(lengthOverDiameter))
        .Add("bare_resonance", calc::BareResonance(coil))
        .Add("jacket_capacitance", calc::JacketCapacitance(coil))
        .Add("self_capacitance", calc::SelfCapacitance(coil))
        .Add("resonance", calc::SelfResonance(coil))
        .Add("quasi_static_capacitance", quasiStatic)
        .Add("winding_length", calc::WindingLength(coil))
        .Add("coax_length", calc::CoaxLength(coil))
        .Text();
}

std::string DesignFigures(const calc::ChokeDesign& d) {
    return Json()
        .Raw("possible", d.possible ? "true" : "false")
        .Add("limit", LimitName(d.limit))
        .Add("turns", d.turns)
        .Add("wind", d.wind)
        .Add("inductance", d.inductance)
        .Add("capacitance", d.capacitance)
        .Add("winding_length", d.windingLength)
        .Add("coax_length", d.coaxLength)
        .Add("resonance", d.resonance)
        .Add("turns_low", d.turnsLow)
        .Add("turns_high", d.turnsHigh)
        .Add("per_turn", d.perTurn)
        .Text();
}

std::string Constants() {
    std::string cables;
    for (const calc::Coax& coax : calc::kCoaxes)
        cables += (cables.empty() ? "[" : ", ") + Json()
                                                      .Add("name", coax.name)
                                                      .Add("braid", coax.braid)
                                                      .Add("jacket", coax.jacket)
                                                      .Add("material", calc::JacketName(coax.material))
                                                      .Add("permittivity", calc::Permittivity(coax.material))
                                                      .Text();
    return Json()
        .Add("resonance_below", calc::kResonanceBelow)
        .Add("resonance_above", calc::kResonanceAbove)
        .Add("shortest_winding", calc::kShortestWinding)
        .Add("longest_winding", calc::kLongestWinding)
        .Add("form_minimum", calc::kFormDiameter.minimum)
        .Add("form_maximum", calc::kFormDiameter.maximum)
        .Add("form_initial", calc::kFormDiameter.initial)
        .Raw("cables", cables + "]")
        .Text();
}

} // namespace

int main() {
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        std::istringstream words(line);
        std::string request;
        words >> request;
        std::vector<double> values;
        std::string material;
        if (request == "design") {
            double value = 0;
            for (int i = 0; i < 4 && words >> value; ++i)
                values.push_back(value);
            words >> material;
        } else {
            for (double value = 0; words >> value;)
                values.push_back(value);
        }
        calc::Jacket jacket = calc::Jacket::PVC;
        if (request == "coil" && (values.size() == 5 || values.size() == 6)) {
            const double inside = values.size() == 6 ? values[5] : 1;
            std::cout << CoilFigures({values[0], values[1], values[2], values[3], values[4]}, inside)
                      << std::endl;
        } else if (request == "former" && values.size() == 2) {
            const double lod = values[0];
            std::cout << Json()
                             .Add("velocity_factor", calc::HelicalVelocityFactor(lod, values[1]))
                             .Add("capacitance_per_cm",
                                  calc::QuasiStaticCapacitance(lod * 10, 10, 0, values[1]))
                             .Text()
                      << std::endl;
        } else if (request == "design" && values.size() == 4 && Material(material, jacket)) {
            const calc::Coax coax{"", values[2], values[3], jacket};
            std::cout << DesignFigures(calc::DesignChoke(values[0], values[1], coax)) << std::endl;
        } else if (request == "constants" && values.empty()) {
            std::cout << Constants() << std::endl;
        } else {
            std::cerr << "line " << number << ": not a request: " << line << '\n';
            return 2;
        }
    }
    return 0;
}
