#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a distribution packager meets it: one version everywhere, valid desktop files and
# man page, a configure that needs no test libraries, and for each architecture asked for a Debian
# package built from a copy of the sources with dpkg-buildpackage that lintian passes, whose binary
# and module are stripped and whose Depends cover every library it links or opens; the native
# one's program opens its cutting sheet. The native package is built as a build daemon builds it,
# by scripts/build-clean: in a fresh minimal chroot with only build-essential and the Build-Depends,
# as an unprivileged user, with its tests, then installed there and started; so a test that needs
# a package missing from Build-Depends fails here. The source package passes lintian too. The chroot
# needs root, or sudo.
set -euo pipefail
source_dir=$1
build_dir=$2
version=$3
shift 3
architectures=("$@")
id=io.github.pendrake.Pendrake
native=$(dpkg --print-architecture)
work=$(mktemp -d)
clean=
finish() {
    if [ -n "$clean" ]; then
        kill "$clean" 2>/dev/null || true
        wait "$clean" 2>/dev/null || true
    fi
    rm -rf --one-file-system "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The clean build takes longest and needs nothing of what follows: it starts first.
if [[ " ${architectures[*]} " == *" $native "* ]]; then
    bash "$source_dir/scripts/build-clean" --package "$source_dir" "$work/clean" >"$work/clean.log" 2>&1 &
    clean=$!
fi

# What does not depend on the architecture is checked where this machine's own package is built.
if [ -n "$clean" ]; then
    changelog=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
    [ "$changelog" = "$version" ] || fail "debian/changelog says $changelog, the project $version"
    metainfo=$build_dir/packaging/$id.metainfo.xml
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo release is not $version"

    desktop-file-validate "$source_dir/packaging/$id.desktop"
    appstreamcli validate --no-net --pedantic "$metainfo"
    manual=$(groff -ww -z -man "$build_dir/packaging/pendrake.1" 2>&1)
    [ -z "$manual" ] || fail "the man page: $manual"
    # Every language's man page as man shows it, with the warnings lintian looks for.
    for page in "$build_dir/packaging/pendrake.1" "$build_dir"/packaging/man/*/pendrake.1; do
        manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$manual" ] || fail "the man page $page: $manual"
        # Each tells of the cutting sheet: its key, and the PDF and SVG files it saves.
        shown=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l -Tutf8 "$page" 2>/dev/null | sed "s/.\x08//g")
        for wanted in PDF SVG; do
            grep -q "$wanted" <<<"$shown" || fail "the man page $page says nothing of $wanted files"
        done
        grep -qE '(Ctrl|Strg)\+[^ +]+\+K' <<<"$shown" || fail "the man page $page gives no key for the cutting sheet"
    done

    cmake -S "$source_dir" -B "$work/no-tests" -G Ninja -DBUILD_TESTING=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1 ||
        { cat "$work/configure.log"; fail "configuring without test libraries"; }
    # Without the xcb library the program builds too, and only leaves out asking for the frame.
    cmake -S "$source_dir" -B "$work/no-xcb" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON \
        >"$work/no-xcb.log" 2>&1 && cmake --build "$work/no-xcb" --target pendrake >>"$work/no-xcb.log" 2>&1 ||
        { tail -n 40 "$work/no-xcb.log"; fail "building without xcb"; }
    status=0
    QT_QPA_PLATFORM=offscreen timeout 3 "$work/no-xcb/ui/pendrake" || status=$?
    [ "$status" -eq 124 ] || fail "the program built without xcb did not keep running: status $status"
    echo "built and ran without xcb"
fi

tree=$work/pendrake-$version
mkdir "$tree"
# The project's own files: what git tracks or would, not builds or installed npm packages.
if git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1; then
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard | tar -C "$source_dir" --null -T - -cf - |
        tar -C "$tree" -xf -
else
    tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=node_modules -cf - . | tar -C "$tree" -xf -
fi

# The source package, as it would be uploaded.
(cd "$tree" && dpkg-buildpackage -us -uc -S >"$work/build-source.log" 2>&1) ||
    { tail -n 60 "$work/build-source.log"; fail "dpkg-buildpackage -S"; }
lintian --pedantic -E --fail-on error,warning "$work/pendrake_$version.dsc" || fail "lintian on the source package"
echo "lintian on the source package: $(lintian --pedantic -E "$work/pendrake_$version.dsc" | wc -l) lines"

for arch in "${architectures[@]}"; do
    echo "== $arch"
    if [ "$arch" = "$native" ]; then
        status=0
        wait "$clean" || status=$?
        clean=
        cat "$work/clean.log"
        [ "$status" -eq 0 ] || fail "the build in a clean chroot"
        deb=$work/clean/pendrake_${version}_$arch.deb
    else
        # Cross-built on this machine with its tests under qemu.
        (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc)" \
            dpkg-buildpackage -us -uc -b -a "$arch" -Pcross >"$work/build-$arch.log" 2>&1) ||
            { tail -n 60 "$work/build-$arch.log"; fail "dpkg-buildpackage for $arch"; }
        grep -qE '^100% tests passed, 0 tests failed out of [1-9]' "$work/build-$arch.log" ||
            { tail -n 60 "$work/build-$arch.log"; fail "the build for $arch did not run its tests"; }
        grep -E '^100% tests passed' "$work/build-$arch.log"
        deb=$work/pendrake_${version}_$arch.deb
    fi
    [ -f "$deb" ] || fail "no $deb"

    # --fail-on makes errors and warnings the verdict; the whole output is shown either way.
    lintian --pedantic -E --fail-on error,warning "$deb" || fail "lintian on $arch"
    echo "lintian: $(lintian --pedantic -E "$deb" | wc -l) lines"

    root=$work/root-$arch
    dpkg-deb -x "$deb" "$root"
    installed=$(cd "$root" && find . -type f | sort)
    # The cutting sheet's module, where the program looks for it.
    module=./usr/lib/$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)/pendrake/libpendrake_sheet.so
    expected=$(printf '%s\n' ./usr/bin/pendrake "$module" ./usr/share/applications/$id.desktop \
        ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml \
        ./usr/share/man/man1/pendrake.1.gz ./usr/share/man/{de,es,fr,it,ja}/man1/pendrake.1.gz \
        ./usr/share/doc/pendrake/changelog.gz \
        ./usr/share/doc/pendrake/copyright | sort)
    [ "$installed" = "$expected" ] || { diff <(echo "$expected") <(echo "$installed") || true; fail "files in $deb"; }

    for binary in "$root/usr/bin/pendrake" "$root/$module"; do
        file -b "$binary" | grep -q ', stripped' || fail "$binary is not stripped"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    linked=$(cd "$tree" && DEB_HOST_ARCH=$arch dpkg-shlibdeps -O -e "$root/usr/bin/pendrake" -e "$root/$module" |
        sed -e 's/^shlibs:Depends=//' | tr ',' '\n' | sed -e 's/^ *//' -e 's/ .*//')
    depended=$(tr ',' '\n' <<<"$depends" | sed -e 's/^ *//' -e 's/ .*//')
    # Besides what it links, the platform plugin and the libraries it opens itself (platform/).
    for package in $linked qt6-qpa-plugins libdbus-1-3 libxcb1; do
        grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package: $depends"
    done
    echo "Depends: $depends"
    echo "Installed-Size: $(dpkg-deb -f "$deb" Installed-Size) KiB"
    if [ "$arch" = "$native" ]; then
        /usr/bin/python3 "$source_dir/tests/own_desktop.py" /usr/bin/python3 "$source_dir/tests/installed_sheet.py" "$root/usr/bin/pendrake" ||
            fail "the installed program's cutting sheet"
    fi
done
echo "packaging: one version, valid files, lintian clean for ${architectures[*]}, built clean and installed for $native"
