# SPDX-License-Identifier: GPL-3.0-or-later
"""The case tables in tests/cases, which the core's, the window's and the page's tests all read, so
that the faces are held to one set of answers."""
import pathlib
import re

CASES = pathlib.Path(__file__).resolve().parent / "cases"


def unescaped(field):
    """A field with each \\uXXXX made the character it names."""
    return re.sub(r"\\u([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), field)


def worked_example_block():
    """The worked example's block as Copy all results gives it, in English with a full stop."""
    return (CASES / "worked-example.txt").read_text(encoding="utf-8")


def reading_cases():
    """(name, decimal symbol, group symbol, text, value or None where the value before stays) for a
    frequency box of three decimals from 0.01 to 500 MHz holding 14.2."""
    rows = []
    for line in (CASES / "reading.tsv").read_text(encoding="utf-8").split("\n"):
        if not line or line.startswith("#"):
            continue
        name, decimal, group, text, value = line.split("\t")
        rows.append((name, unescaped(decimal), unescaped(group), unescaped(text),
                     None if value == "unchanged" else float(value)))
    return rows
