#!/bin/sh
# Installs the build into a DESTDIR and starts the installed programs from there:
#   installed_program_test.sh BUILD_DIR BIN_DIR MP3_FILE VERSION
# Checks the files a distribution expects, that the launchers find the modules beside the
# executables, that --help and --version answer without a display, and that the settings go
# to the person's XDG folder unless a -i is given.
set -u
build=$1 bin=$2 song=$3 version=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAILED: cmake --install"; exit 1; }
usr=$work/root/usr

# What the installation holds.
for f in bin/tarvo bin/tarvo-cli lib/tarvo/tarvo lib/tarvo/tarvo-cli lib/tarvo/genres.txt \
         share/applications/org.tarvo.Tarvo.desktop share/metainfo/org.tarvo.Tarvo.metainfo.xml \
         share/icons/hicolor/scalable/apps/tarvo.svg share/man/man1/tarvo.1.gz \
         share/man/man1/tarvo-cli.1.gz; do
    [ -f "$usr/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$usr/share/icons/hicolor/${size}x$size/apps/tarvo.png" ] || fail "no ${size}x$size icon"
done
for module in "$bin"/*.dll "$bin"/*.hlp; do
    [ -e "$module" ] || continue
    [ -f "$usr/lib/tarvo/${module##*/}" ] || fail "${module##*/} is not installed beside the programs"
done
[ -x "$usr/bin/tarvo" ] && [ -x "$usr/bin/tarvo-cli" ] || fail "the launchers are not executable"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$usr/share/applications/org.tarvo.Tarvo.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$usr/share/metainfo/org.tarvo.Tarvo.metainfo.xml" >"$work/as.log" 2>&1 ||
        { cat "$work/as.log"; fail "appstreamcli validate"; }
fi

# tarvo-cli finds english.dll and genres.txt beside itself.
export HOME=$work/home
unset XDG_CONFIG_HOME
mkdir -p "$HOME"
cd "$HOME" || exit 1
"$usr/bin/tarvo-cli" info "$song" >"$work/info.txt" 2>&1 || { cat "$work/info.txt"; fail "tarvo-cli info"; }
grep -q "MPEG 1" "$work/info.txt" || fail "tarvo-cli info does not show the stream"

# settings reads the profile of the XDG folder, or of a -i the person gives.
profile_of() { "$usr/bin/tarvo-cli" settings "$@" | sed -n 's/^profile //p'; }
[ "$(profile_of)" = "$HOME/.config/tarvo/tarvo.ini" ] || fail "settings: $(profile_of)"
[ -d "$HOME/.config/tarvo" ] || fail "the launcher did not create ~/.config/tarvo"
[ "$(XDG_CONFIG_HOME=$work/xdg profile_of)" = "$work/xdg/tarvo/tarvo.ini" ] || fail "settings ignores XDG_CONFIG_HOME"
[ "$(profile_of "-i$work/own")" = "$work/own/tarvo.ini" ] || fail "the person's -i does not win"

# --help and --version answer on standard output without a display, and write no settings
# (the launcher adds its -i after them).
[ "$("$usr/bin/tarvo-cli" --version)" = "tarvo-cli $version" ] || fail "tarvo-cli --version"
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
[ "$(no_display "$usr/bin/tarvo" --version)" = "tarvo $version" ] || fail "tarvo --version"
no_display "$usr/bin/tarvo" --help >"$work/help.txt" 2>&1 || fail "tarvo --help ended with $?"
head -n 1 "$work/help.txt" | grep -q '^usage: tarvo ' || { cat "$work/help.txt"; fail "tarvo --help"; }
[ ! -e "$HOME/.config/tarvo/tarvo.ini" ] || fail "tarvo --help or --version wrote settings"

# list takes its columns from the same profile: there only the path column is chosen.
mkdir -p "$work/xdg2/tarvo"
printf '[Profile]\nVersion="6"\n[List]\nInclude=#000000000000000100000000000000\n' \
    >"$work/xdg2/tarvo/tarvo.ini"
listed=$(XDG_CONFIG_HOME=$work/xdg2 "$usr/bin/tarvo-cli" list "$song" | tr -d '\r')
[ "$listed" = "$song " ] || fail "list does not read the profile of the XDG folder: $listed"

# info takes the tag character set from the same profile.
mkdir -p "$work/xdg3/tarvo"
printf '[Profile]\nVersion="6"\n[Extras]\nTagCodepage="Windows-1251"\n' >"$work/xdg3/tarvo/tarvo.ini"
cyrillic=$(dirname "$song")/tag_cp1251.mp3
XDG_CONFIG_HOME=$work/xdg3 "$usr/bin/tarvo-cli" info --json "$cyrillic" | grep -q '"title":"Москва"' ||
    fail "info does not read the tag character set of the XDG folder's profile"

# tarvo starts (offscreen), creates its profile in the XDG folder, and on SIGTERM ends in
# order with every setting written. $1: the profile to expect; further: tarvo's arguments.
run_tarvo() {
    expected=$1
    shift
    "$usr/bin/tarvo" "$@" >"$work/tarvo.log" 2>&1 &
    pid=$!
    i=0
    while [ ! -f "$expected" ] && [ $i -lt 300 ] && kill -0 $pid 2>/dev/null; do
        sleep 0.1
        i=$((i + 1))
    done
    sleep 0.5
    kill -TERM $pid 2>/dev/null
    wait $pid
    status=$?
    [ $status -eq 0 ] || { cat "$work/tarvo.log"; fail "tarvo ended with status $status"; }
    grep -q '^SWP=' "$expected" 2>/dev/null || fail "tarvo did not write its settings to $expected"
}
run_tarvo "$HOME/.config/tarvo/tarvo.ini"
mkdir -p "$work/own"
run_tarvo "$work/own/tarvo.ini" "-i$work/own" "$song"

[ $failures -eq 0 ] && echo "the installed programs run" && exit 0
exit 1
