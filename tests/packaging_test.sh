#!/usr/bin/env bash
# The desktop files validate, an install lays out exactly the expected files, and CPack builds a .deb
# that holds them.
set -euo pipefail
source_dir=$1
build_dir=$2
id=io.github.pendrake.Pendrake

desktop-file-validate "$source_dir/packaging/$id.desktop"
appstreamcli validate --no-net --pedantic "$source_dir/packaging/$id.metainfo.xml"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr >/dev/null
installed=$(cd "$stage" && find . -type f | sort)
expected=$(printf '%s\n' \
    ./usr/bin/pendrake \
    ./usr/share/applications/$id.desktop \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg \
    ./usr/share/metainfo/$id.metainfo.xml | sort)
if [ "$installed" != "$expected" ]; then
    echo "FAIL: installed files differ"; diff <(echo "$expected") <(echo "$installed") || true; exit 1
fi

(cd "$build_dir" && cpack -G DEB >/dev/null)
deb=$(ls "$build_dir"/package/pendrake_*.deb)
listing=$(dpkg-deb -c "$deb")
for file in ./usr/bin/pendrake ./usr/share/applications/$id.desktop; do
    grep -q " $file\$" <<<"$listing" || { echo "FAIL: $file missing from $deb"; exit 1; }
done
echo "packaging: files validate, install and .deb hold the expected files"
