# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop build and the WebAssembly build of the core write the same texts: both generate the
same inputs from the same seeds and print a digest of their texts for each block of 10,000; where
a block differs, its lines are printed from both to show the first input where they part.
usage: same_figures.py DESKTOP_TOOL WEB_TOOL.js"""

import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

RUNS = [("figures", 2_000_000, 1), ("reading", 2_000_000, 2), ("writing", 2_000_000, 3), ("choke", 100_000, 4)]


def run(command):
    return subprocess.run(command, capture_output=True, text=True, check=True, timeout=900).stdout


def main():
    desktop, web = sys.argv[1], sys.argv[2]
    failed = False
    with ThreadPoolExecutor(max_workers=2) as pool:
        for kind, count, seed in RUNS:
            arguments = [kind, str(count), str(seed)]
            ours, theirs = pool.map(run, [[desktop, *arguments], ["node", web, *arguments]])
            if ours.splitlines() != theirs.splitlines() or len(ours.splitlines()) != (count + 9999) // 10000:
                failed = True
                block = next(i for i, (a, b) in enumerate(zip(ours.splitlines(), theirs.splitlines())) if a != b)
                lines = zip(run([desktop, *arguments, str(block)]).splitlines(),
                            run(["node", web, *arguments, str(block)]).splitlines())
                first = next((a, b) for a, b in lines if a != b)
                print(f"{kind}: block {block} differs first at\n  desktop: {first[0]}\n  web:     {first[1]}")
            else:
                print(f"{kind}: {count} generated from seed {seed}, the same texts from both builds")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
