// SPDX-License-Identifier: GPL-3.0-or-later
// The case tables in tests/cases, which the core's, the window's and the page's tests all read, so
// that the three faces are held to one set of answers.
#pragma once

#include <fstream>
#include <locale>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace cases {

inline std::string Path(const std::string& name) {
    return std::string(PENDRAKE_TEST_CASES) + "/" + name;
}

inline std::string File(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the case table " + Path(name));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The worked example's block as Copy all results gives it, in English with a full stop.
inline std::string WorkedExampleBlock() {
    return File("worked-example.txt");
}

// A field with each \uXXXX made the character it names.
inline std::u16string Unescaped(const std::string& field) {
    std::u16string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field.compare(i, 2, "\\u") == 0 && i + 6 <= field.size()) {
            text += static_cast<char16_t>(std::stoul(field.substr(i + 2, 4), nullptr, 16));
            i += 5;
        } else {
            text += static_cast<char16_t>(static_cast<unsigned char>(field[i]));
        }
    }
    return text;
}

// A frequency box (three decimals, 0.01 to 500, 14.2 before) reading a text in a number format.
struct Reading {
    std::string name;
    std::u16string decimalSymbol;
    std::u16string group;
    std::u16string text;
    std::optional<double> value; // none: the text is no number and the value before stays
};

// Named by its row in a test's output.
inline void PrintTo(const Reading& row, std::ostream* os) {
    *os << row.name;
}

// A figure of a table, read the same in every locale.
inline double Number(const std::string& field) {
    std::istringstream in(field);
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value) || in.peek() != std::char_traits<char>::eof())
        throw std::runtime_error("not a number in a case table: " + field);
    return value;
}

inline std::vector<Reading> ReadingCases() {
    std::vector<Reading> rows;
    std::istringstream lines(File("reading.tsv"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        if (line.back() == '\t') fields.emplace_back();
        if (fields.size() != 5) throw std::runtime_error("reading.tsv: not five fields in " + line);
        rows.push_back({fields[0], Unescaped(fields[1]), Unescaped(fields[2]), Unescaped(fields[3]),
                        fields[4] == "unchanged" ? std::nullopt : std::optional(Number(fields[4]))});
    }
    return rows;
}

} // namespace cases
