#!/bin/bash
# Runs a Windows test program under Wine with links that it cannot make
# itself: in a folder of drive C:, named by QRZ_TEST_LINKS, "away" leads to
# a folder of drive Z: (Wine's "/"), "inside" to a folder of the same
# drive, "nowhere" to nothing. The Unix links are what Wine shows as
# symbolic links (reparse points).
#   links_on_wine.sh WINE PROGRAM [ARGS...]
set -eu
wine=$1
shift
folder=qrz-links-$$
links=$WINEPREFIX/drive_c/$folder
away=$(mktemp -d)
trap 'rm -rf "$links" "$away"' EXIT
mkdir -p "$links/target"
ln -s "$away" "$links/away"
ln -s "$links/target" "$links/inside"
ln -s "$links/none" "$links/nowhere"
QRZ_TEST_LINKS="C:\\$folder" "$wine" "$@"
