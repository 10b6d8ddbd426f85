#!/usr/bin/env bash
# Installs the build into temporary prefixes, with the build's program folder
# moved out of the way, and checks that the installed program finds its
# libraries and program folder, opens a data file given by its file://
# address, and that its desktop files pass the desktop's own validators.
# Usage: install_test.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
moved=""
restore() {
  [ -n "$moved" ] && mv "$moved" "$build/bin"
  [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A prefix given at install time, and a staged install for a package.
prefix="$work/prefix with blanks"
cmake --install "$build" --prefix "$prefix" >/dev/null
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr/local >/dev/null
[ -x "$work/stage/usr/local/bin/odomia" ] || fail "DESTDIR install has no bin/odomia"
grep -qx 'Exec=/usr/local/bin/odomia %f' "$work/stage/usr/local/share/applications/org.odomia.Odomia.desktop" ||
  fail "the staged menu entry does not name the final executable"

grep -qxF "Exec=\"$prefix/bin/odomia\" %f" "$prefix/share/applications/org.odomia.Odomia.desktop" ||
  fail "the menu entry does not name the executable under a prefix with blanks"

# The layout: one command, the private libraries out of lib/ itself, no test,
# benchmark or build tool.
[ "$(ls "$prefix/bin")" = "odomia" ] || fail "bin/ holds $(ls "$prefix/bin")"
for lib in libTavCommon.so libZebComboDate6.so; do
  [ "$(stat -c %a "$prefix/lib/odomia/$lib")" = 644 ] || fail "$lib is not mode 644"
done
[ -z "$(find "$prefix/lib" -maxdepth 1 -type f)" ] || fail "a file loose in lib/"
for f in share/odomia/langages/francais.lng "share/odomia/Exemple de consommation.vkd" \
         share/applications/org.odomia.Odomia.desktop share/metainfo/org.odomia.Odomia.metainfo.xml \
         share/mime/packages/org.odomia.Odomia.xml share/icons/hicolor/scalable/apps/org.odomia.Odomia.svg \
         share/icons/hicolor/48x48/apps/org.odomia.Odomia.png \
         share/icons/hicolor/scalable/mimetypes/application-x-odomia.svg share/man/man1/odomia.1.gz; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
if find "$prefix" -name '*_tests' -o -name '*_bench' -o -name make_examples -o -name vkddump | grep -q .; then
  fail "a test, benchmark or build tool was installed"
fi

# The installed program alone: the build's program folder is out of the way.
moved="$build/bin.away.$$"
mv "$build/bin" "$moved"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$XDG_CONFIG_HOME/Odomia"
odomia="$prefix/bin/odomia"

"$odomia" --version | grep -qx "Odomia 4.4.0" || fail "--version"
# The usage is read from the language file of the program folder, through
# the common library of the private library folder.
"$odomia" --help | grep -q "^Utilisation : odomia " || fail "--help"
set +e
"$odomia" --nimporte 2>/dev/null
status=$?
set -e
[ "$status" = 2 ] || fail "an unknown option exits with $status"

# A data file opened from its file:// address, as a file manager gives it.
printf '[Options]\nGLLangage=Français\nCurrentVersion=4.4.0\nGLDownloadInternet=0\n' \
  >"$XDG_CONFIG_HOME/Odomia/Odomia.ini"
folder="$work/Mes carnets"
mkdir -p "$folder"
cp "$prefix/share/odomia/Exemple de consommation.vkd" "$folder/l'exemple à ouvrir.vkd"
address="file://$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$folder/l'exemple à ouvrir.vkd")"
"$odomia" "$address" >"$work/program.log" 2>&1 &
program_pid=$!
opened=""
for _ in $(seq 1 300); do
  if [ -e "$folder/.l'exemple à ouvrir.vkd.lock" ]; then opened=yes; break; fi
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=""
[ -n "$opened" ] || { cat "$work/program.log" >&2; fail "the installed program did not open the data file"; }

# The desktop's validators, where the machine has them.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.odomia.Odomia.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.odomia.Odomia.metainfo.xml" || fail "appstreamcli validate"
fi
# The file type, by its name and by its first bytes.
if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
  update-mime-database "$prefix/share/mime" >/dev/null
  cp "$folder/l'exemple à ouvrir.vkd" "$folder/sans extension"
  for f in "l'exemple à ouvrir.vkd" "sans extension"; do
    type=$(XDG_DATA_DIRS="$prefix/share" gio info -a standard::content-type "$folder/$f" | sed -n 's/.*standard::content-type: //p')
    [ "$type" = application/x-odomia ] || fail "$f is $type"
  done
fi
echo "installed program checked"
