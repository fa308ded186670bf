// SPDX-License-Identifier: GPL-3.0-or-later
// The core's quantities for other programs: each line of standard input holds the five inputs
// "f Du Dl Iu Il"; each line of output holds every quantity at full precision, after a line that
// names them. scripts/accuracy takes the rules' lengths from here instead of writing them again.
#include "calc/dipole.h"

#include <array>
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Member = double calc::Quantities::*;
constexpr std::array<std::pair<const char*, Member>, 16> kColumns{{
    {"HalfWL", &calc::Quantities::HalfWL},
    {"QuartWL", &calc::Quantities::QuartWL},
    {"LDUpper", &calc::Quantities::LDUpper},
    {"LDLower", &calc::Quantities::LDLower},
    {"KUpper", &calc::Quantities::KUpper},
    {"KLower", &calc::Quantities::KLower},
    {"LenUpper", &calc::Quantities::LenUpper},
    {"LenLower", &calc::Quantities::LenLower},
    {"RatioUpper", &calc::Quantities::RatioUpper},
    {"RatioLower", &calc::Quantities::RatioLower},
    {"ChokeHigh", &calc::Quantities::ChokeHigh},
    {"ChokeLow", &calc::Quantities::ChokeLow},
    {"LA1ICUpper", &calc::Quantities::LA1ICUpper},
    {"LA1ICLower", &calc::Quantities::LA1ICLower},
    {"VK1NAMUpper", &calc::Quantities::VK1NAMUpper},
    {"VK1NAMLower", &calc::Quantities::VK1NAMLower},
}};

// Five numbers separated by spaces, nothing else.
bool ReadInputs(std::string_view line, calc::Inputs& in) {
    std::array<double*, 5> fields{&in.f, &in.Du, &in.Dl, &in.Iu, &in.Il};
    const char* p = line.data();
    const char* end = p + line.size();
    for (double* field : fields) {
        while (p < end && *p == ' ')
            ++p;
        const auto [next, error] = std::from_chars(p, end, *field);
        if (error != std::errc{}) return false;
        p = next;
    }
    while (p < end && *p == ' ')
        ++p;
    return p == end;
}

} // namespace

int main() {
    std::string out;
    for (const auto& [name, member] : kColumns) {
        out += out.empty() ? "" : " ";
        out += name;
    }
    std::cout << out << '\n';
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        calc::Inputs in{};
        if (!ReadInputs(line, in)) {
            std::cerr << "line " << number << ": expected five numbers \"f Du Dl Iu Il\"\n";
            return 2;
        }
        const calc::Quantities q = calc::Calculate(in);
        out.clear();
        for (const auto& [name, member] : kColumns) {
            std::array<char, 32> text{};
            const auto written = std::to_chars(text.data(), text.data() + text.size(), q.*member,
                                               std::chars_format::general, 17);
            out += out.empty() ? "" : " ";
            out.append(text.data(), written.ptr);
        }
        std::cout << out << '\n';
    }
    return 0;
}
