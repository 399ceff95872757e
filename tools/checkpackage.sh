#!/usr/bin/env bash
# Usage: tools/checkpackage.sh PACKAGE.deb SOURCE_TREE
# Checks a Debian package of Kazumiru: its control data and files, the desktop
# entry and the AppStream record with their validators, no path of the source
# or build tree inside an installed binary, and kazumiru-cli run from a scratch
# root the package is unpacked into.
set -euo pipefail

deb=$1
tree=$2

dpkg-deb --info "$deb" >/dev/null
control=$(dpkg-deb --field "$deb" Package Depends)
echo "$control"
for needed in fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n libqt6widgets6 \
    xdg-utils; do
    if ! grep -q "$needed" <<<"$control"; then
        echo "error: the package does not depend on $needed" >&2
        exit 1
    fi
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"
app=io.github.kazumiru.kazumiru
for file in usr/bin/kazumiru usr/bin/kazumiru-cli \
    usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/kazumiru.svg \
    usr/share/icons/hicolor/48x48/apps/kazumiru.png \
    usr/share/icons/hicolor/256x256/apps/kazumiru.png \
    usr/share/doc/kazumiru/manual/index.html usr/share/doc/kazumiru/screenshot.png \
    usr/share/doc/kazumiru/chart.png \
    usr/share/doc/kazumiru/README.md usr/share/doc/kazumiru/LICENSE \
    usr/share/doc/kazumiru/copyright usr/share/doc/kazumiru/changelog.gz \
    usr/share/man/man1/kazumiru.1.gz usr/share/man/man1/kazumiru-cli.1.gz; do
    if [[ ! -s $root/$file ]]; then
        echo "error: the package lacks /$file" >&2
        exit 1
    fi
done

# The manual the Help menu opens is the Japanese page, with every picture it
# shows beside it.
manual=$root/usr/share/doc/kazumiru/manual/index.html
if ! grep -q '<html lang="ja">' "$manual"; then
    echo "error: /usr/share/doc/kazumiru/manual/index.html is not the Japanese manual" >&2
    exit 1
fi
for picture in $(sed -n 's/.*<img src="\([^"]*\)".*/\1/p' "$manual"); do
    if [[ ! -s $(dirname "$manual")/$picture ]]; then
        echo "error: the manual shows $picture, which the package lacks" >&2
        exit 1
    fi
done

desktop-file-validate "$root/usr/share/applications/$app.desktop"
# The taskbar ties the window to the entry by its class, which is the
# program's name (both parts of WM_CLASS), and by the desktop file name.
entry=$root/usr/share/applications/$app.desktop
if ! grep -qx 'StartupWMClass=kazumiru' "$entry" || ! grep -qx 'Exec=kazumiru' "$entry"; then
    echo "error: the desktop entry's StartupWMClass or Exec is not kazumiru" >&2
    exit 1
fi
if ! grep -q '^Keywords=' "$entry"; then
    echo "error: the desktop entry has no Keywords" >&2
    exit 1
fi
if ! grep -qaF "$app" "$root/usr/bin/kazumiru"; then
    echo "error: kazumiru does not name its desktop file $app" >&2
    exit 1
fi

# Every command of --help is in the manual page of kazumiru-cli.
man=$(zcat "$root/usr/share/man/man1/kazumiru-cli.1.gz")
for command in $("$root/usr/bin/kazumiru-cli" --help 2>&1 | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p'); do
    if ! grep -q "^\.SS $command\b" <<<"$man"; then
        echo "error: kazumiru-cli(1) lacks the command $command" >&2
        exit 1
    fi
done
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml"

for binary in "$root"/usr/bin/*; do
    if grep -qF "$tree" "$binary"; then
        echo "error: $binary holds a path of the build tree ($tree)" >&2
        exit 1
    fi
done

version=$("$root/usr/bin/kazumiru-cli" --version)
echo "unpacked kazumiru-cli --version: $version"
if [[ $version != *"$(dpkg-deb --field "$deb" Version)"* ]]; then
    echo "error: kazumiru-cli says '$version', the package is $(dpkg-deb --field "$deb" Version)" >&2
    exit 1
fi
echo "The package is sound: $(basename "$deb")"
