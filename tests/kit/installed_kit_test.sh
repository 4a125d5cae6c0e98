#!/bin/sh
# The installed layout, and a kit made and installed from it alone:
#
#   installed_kit_test.sh BUILD_DIR SOURCE_DIR RUN_AND_WAIT
#
# The build tree is installed under a prefix of a temporary folder; the
# installed qrzkit builds the demo kit from examples/kit with the kit
# programs it finds beside itself, checks it, and the kit's own setup
# installs it unattended from personal.ans. Nothing of the build tree is
# used but the waiting runner.
set -eu
build=$1
source=$2
runner=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed_kit_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/usr" > "$work/install.log" || fail "cmake --install failed"
for file in bin/upqrz bin/pkqrz bin/qrzkit \
            lib/quorix-kit/setup.exe lib/quorix-kit/setup2.exe lib/quorix-kit/upqrz.exe \
            share/man/man1/qrzkit.1.gz share/man/man1/upqrz.1.gz share/man/man1/pkqrz.1.gz share/man/man1/setup.1.gz \
            share/doc/quorix-kit/copyright share/doc/quorix-kit/changelog.gz share/doc/quorix-kit/README.md; do
  [ -f "$work/usr/$file" ] || fail "$file is not installed"
done
for program in bin/setup bin/setup2 lib/quorix-kit/setup lib/quorix-kit/setup2 lib/quorix-kit/upqrz; do
  [ ! -e "$work/usr/$program" ] || fail "$program is installed"
done
for program in bin/upqrz bin/pkqrz bin/qrzkit lib/quorix-kit/setup.exe lib/quorix-kit/setup2.exe lib/quorix-kit/upqrz.exe; do
  if readelf -S "$work/usr/$program" | grep -q '\.symtab'; then fail "$program is not stripped"; fi
done
gzip -t "$work/usr/share/man/man1/qrzkit.1.gz" || fail "qrzkit.1.gz is no gzip file"

cd "$work"
"$work/usr/bin/qrzkit" build "$source/examples/kit" "$work/kit" --disk-size 14k || fail "qrzkit build failed"
"$work/usr/bin/qrzkit" check "$work/kit" || fail "qrzkit check found problems"
cmp "$work/usr/lib/quorix-kit/setup.exe" "$work/kit/setup.exe" || fail "the kit's setup.exe is not the installed one"
(cd "$work/kit" && sha256sum -c --quiet KIT.SUM) || fail "sha256sum -c KIT.SUM failed"

mkdir -p "$work/c" "$work/config"
QRZ_DRIVES="C=$work/c:fixed,K=$work/kit:fixed"
QRZ_ADMIN_GROUPS=$(id -gn)
XDG_CONFIG_HOME=$work/config
QRZ_REGISTRY_MACHINE=$work/machine.reg
QRZ_WINDIR='C:\WINDOWS'
QRZ_SCREEN=none
export QRZ_DRIVES QRZ_ADMIN_GROUPS XDG_CONFIG_HOME QRZ_REGISTRY_MACHINE QRZ_WINDIR QRZ_SCREEN
if ! "$runner" "$work/kit/setup.exe" --answers "$source/examples/kit/answers/personal.ans" > "$work/run.log" 2>&1; then
  cat "$work/run.log" >&2
  fail "the kit's setup failed"
fi
grep -q "The kit's disks match its KIT.SUM." "$work/run.log" || fail "the disks were not verified"
grep -q "Setup of Quorix/NT 4.0 is complete." "$work/run.log" || fail "the second stage did not complete"
for file in program/QUORIX.EXE:quorix/QUORIX.EXE library/QRZUI.DLL:quorix/QRZUI.DLL macros/KEYS.QMC:quorix/user/KEYS.QMC \
            roman/ROMAN12.FNT:quorix/fonts/roman/ROMAN12.FNT mono/MONO10.FNT:quorix/fonts/mono/MONO10.FNT; do
  cmp "$source/examples/kit/${file%%:*}" "$work/c/${file#*:}" || fail "${file#*:} is not installed as it was packed"
done
echo "installed_kit_test: the installed qrzkit made a kit that installs"
