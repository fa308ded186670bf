#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the web page together from its parts and the core compiled to WebAssembly, and prints the
size of everything it loads.

    assemble.py CORE_JS OUT_DIR

OUT_DIR/pendrake.html  one file with everything inside, to open from a disk or a USB stick;
OUT_DIR/site/          for a web host: the page, its manifest, icons and a service worker that
                       keeps them for use without a network.
Every script and style is inline and allowed by its hash alone; the page may load nothing from
another host.
"""
import base64
import gzip
import hashlib
import json
import pathlib
import shutil
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
ICON = ROOT / "packaging" / "io.github.pendrake.Pendrake.svg"


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def page(core, site):
    style = (HERE / "page.css").read_text()
    script = (HERE / "page.js").read_text()
    # Inline scripts and styles are allowed by their hashes, WebAssembly by its own keyword.
    policy = [
        "default-src 'none'",
        f"script-src {digest(core)} {digest(script)} 'wasm-unsafe-eval'",
        f"style-src {digest(style)}",
        "img-src 'self' data:" if site else "img-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ]
    if site:
        policy += ["manifest-src 'self'", "worker-src 'self'"]
    icon = ("icons/pendrake.svg" if site else
            "data:image/svg+xml;base64," + base64.b64encode(ICON.read_bytes()).decode())
    manifest = '<link rel="manifest" href="manifest.webmanifest">' if site else ""
    text = (HERE / "page.html").read_text()
    for name, value in (("@POLICY@", "; ".join(policy)), ("@ICON@", icon), ("@MANIFEST@", manifest),
                        ("@STYLE@", style), ("@CORE@", core), ("@PAGE@", script)):
        if name not in text:
            raise SystemExit(f"page.html has lost {name}")
        text = text.replace(name, value, 1)
    return text


def size(data):
    return len(data), len(gzip.compress(data, compresslevel=9, mtime=0))


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    core = pathlib.Path(sys.argv[1]).read_text()
    # An inline script ends at the first "</script" it holds.
    if "</script" in core.lower():
        raise SystemExit("the core's script holds </script")
    out = pathlib.Path(sys.argv[2])
    site = out / "site"
    shutil.rmtree(site, ignore_errors=True)
    (site / "icons").mkdir(parents=True)

    single = page(core, site=False).encode()
    (out / "pendrake.html").write_bytes(single)

    (site / "index.html").write_text(page(core, site=True))
    shutil.copy(HERE / "manifest.webmanifest", site)
    shutil.copy(ICON, site / "icons" / "pendrake.svg")
    for png in sorted((HERE / "icons").glob("*.png")):
        shutil.copy(png, site / "icons")
    files = sorted(str(p.relative_to(site)) for p in site.rglob("*") if p.is_file())
    version = hashlib.sha256(b"".join((site / f).read_bytes() for f in files)).hexdigest()[:16]
    worker = (HERE / "service-worker.js").read_text()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(["./"] + files))
    (site / "service-worker.js").write_text(worker)

    raw, packed = size(single)
    print(f"pendrake.html: {raw} bytes, {packed} gzip-compressed")
    total_raw = total_packed = 0
    for name in ["index.html", "manifest.webmanifest", "service-worker.js", "icons/pendrake.svg"]:
        raw, packed = size((site / name).read_bytes())
        total_raw, total_packed = total_raw + raw, total_packed + packed
        print(f"site/{name}: {raw} bytes, {packed} gzip-compressed")
    print(f"site, what a visit loads: {total_raw} bytes, {total_packed} gzip-compressed "
          "(and on installation the PNG icons)")


if __name__ == "__main__":
    main()
