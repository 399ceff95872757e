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
for needed in fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n libqt6widgets6; do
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
    usr/share/doc/kazumiru/README.md usr/share/doc/kazumiru/LICENSE; do
    if [[ ! -s $root/$file ]]; then
        echo "error: the package lacks /$file" >&2
        exit 1
    fi
done

desktop-file-validate "$root/usr/share/applications/$app.desktop"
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
