// SPDX-License-Identifier: GPL-3.0-or-later
#include "plural.h"

#include <cstddef>

namespace calc {
namespace {

// The value of `name=` in the header, up to its semicolon or the end.
std::string_view Field(std::string_view header, std::string_view name) {
    for (std::size_t at = header.find(name); at != std::string_view::npos; at = header.find(name, at + 1)) {
        // A whole word: "plural=" is not the end of "nplurals=".
        if (at > 0 && (header[at - 1] == 'n' || header[at - 1] == '_')) continue;
        std::size_t from = at + name.size();
        while (from < header.size() && header[from] == ' ')
            ++from;
        if (from >= header.size() || header[from] != '=') continue;
        const std::string_view rest = header.substr(from + 1);
        return rest.substr(0, rest.find(';'));
    }
    return {};
}

// A recursive descent over the expression, with C's precedences; any fault leaves it failed.
class Expression {
  public:
    Expression(std::string_view text, unsigned long n) : text_(text), n_(n) {}

    std::optional<unsigned long> Value() {
        const unsigned long value = Conditional();
        Blanks();
        if (failed_ || at_ != text_.size()) return std::nullopt;
        return value;
    }

  private:
    void Blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n'))
            ++at_;
    }
    bool Take(std::string_view token) {
        Blanks();
        if (text_.substr(at_, token.size()) != token) return false;
        // "<" is not the start of "<=", "=" never stands alone, "!" is not "!=".
        const char next = at_ + token.size() < text_.size() ? text_[at_ + token.size()] : '\0';
        if ((token == "<" || token == ">" || token == "!") && next == '=') return false;
        if ((token == "&" || token == "|") && next == token[0]) return false;
        at_ += token.size();
        return true;
    }
    unsigned long Fail() {
        failed_ = true;
        return 0;
    }

    unsigned long Conditional() {
        const unsigned long condition = Or();
        if (!Take("?")) return condition;
        const unsigned long then = Conditional();
        if (!Take(":")) return Fail();
        const unsigned long otherwise = Conditional();
        return condition ? then : otherwise;
    }
    unsigned long Or() {
        unsigned long value = And();
        while (!failed_ && Take("||")) {
            const unsigned long right = And();
            value = value || right;
        }
        return value;
    }
    unsigned long And() {
        unsigned long value = Equality();
        while (!failed_ && Take("&&")) {
            const unsigned long right = Equality();
            value = value && right;
        }
        return value;
    }
    unsigned long Equality() {
        unsigned long value = Relation();
        while (!failed_) {
            if (Take("=="))
                value = value == Relation();
            else if (Take("!="))
                value = value != Relation();
            else
                break;
        }
        return value;
    }
    unsigned long Relation() {
        unsigned long value = Sum();
        while (!failed_) {
            if (Take("<="))
                value = value <= Sum();
            else if (Take(">="))
                value = value >= Sum();
            else if (Take("<"))
                value = value < Sum();
            else if (Take(">"))
                value = value > Sum();
            else
                break;
        }
        return value;
    }
    unsigned long Sum() {
        unsigned long value = Product();
        while (!failed_) {
            if (Take("+"))
                value += Product();
            else if (Take("-"))
                value -= Product();
            else
                break;
        }
        return value;
    }
    unsigned long Product() {
        unsigned long value = Unary();
        while (!failed_) {
            const bool times = Take("*");
            const bool divide = !times && Take("/");
            if (!times && !divide && !Take("%")) break;
            const unsigned long right = Unary();
            if (times) {
                value *= right;
            } else if (right == 0) {
                return Fail();
            } else {
                value = divide ? value / right : value % right;
            }
        }
        return value;
    }
    unsigned long Unary() {
        if (++depth_ > kDeepest) return Fail();
        const unsigned long value = Take("!") ? !Unary() : Primary();
        --depth_;
        return value;
    }
    unsigned long Primary() {
        unsigned long value = 0;
        Blanks();
        if (Take("(")) {
            value = Conditional();
            if (!Take(")")) Fail();
        } else if (Take("n")) {
            value = n_;
        } else if (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
                value = value * 10 + static_cast<unsigned long>(text_[at_++] - '0');
        } else {
            Fail();
        }
        return value;
    }

    // Deeper than any language's rule: a text made to exhaust the stack is no rule.
    static constexpr int kDeepest = 64;
    std::string_view text_;
    unsigned long n_;
    std::size_t at_ = 0;
    int depth_ = 0;
    bool failed_ = false;
};

} // namespace

std::optional<unsigned long> PluralCount(std::string_view header) noexcept {
    const std::optional<unsigned long> count = Expression(Field(header, "nplurals"), 0).Value();
    if (!count || *count == 0) return std::nullopt;
    return count;
}

std::optional<unsigned long> PluralForm(std::string_view header, unsigned long n) noexcept {
    const std::optional<unsigned long> count = PluralCount(header);
    const std::optional<unsigned long> form = Expression(Field(header, "plural"), n).Value();
    if (!count || !form || *form >= *count) return std::nullopt;
    return form;
}

} // namespace calc
