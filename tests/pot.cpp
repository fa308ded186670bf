// SPDX-License-Identifier: GPL-3.0-or-later
// The translators' template, from the core's own tables: every text the catalogues translate.
// scripts/catalogue writes it to calc/po/pendrake.pot; a test checks that the file is current.
#include "calc/texts.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

int main() {
    std::printf("# The texts of Pendrake, for translators. Written by scripts/catalogue: do not edit.\n"
                "# SPDX-License-Identifier: GPL-3.0-or-later\n"
                "msgid \"\"\n"
                "msgstr \"\"\n"
                "\"Project-Id-Version: Pendrake\\n\"\n"
                "\"MIME-Version: 1.0\\n\"\n"
                "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                "\"Content-Transfer-Encoding: 8bit\\n\"\n"
                "\"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n\"\n");
    for (const calc::Translatable& text : calc::TranslatableTexts()) {
        if (text.text.find('{') != std::string_view::npos)
            std::printf(
                "\n#. Each {name} stands for a figure or a text put in where it stands; keep the names.\n");
        if (text.plural.empty())
            std::printf("\nmsgid %s\nmsgstr \"\"\n", Quoted(text.text).c_str());
        else
            std::printf("\nmsgid %s\nmsgid_plural %s\nmsgstr[0] \"\"\nmsgstr[1] \"\"\n",
                        Quoted(text.text).c_str(), Quoted(text.plural).c_str());
    }
    return 0;
}
