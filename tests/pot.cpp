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
                "\"Content-Transfer-Encoding: 8bit\\n\"\n");
    for (const std::string_view text : calc::TranslatableTexts()) {
        if (text.find('{') != std::string_view::npos)
            std::printf("\n#. {0}, {1}, ... stand for figures and names, put in when the text is used\n");
        std::printf("\nmsgid %s\nmsgstr \"\"\n", Quoted(text).c_str());
    }
    return 0;
}
