# shellcheck shell=bash
# Sourced by the Windows test scripts: the one set-up of a private, headless
# Wine, set up as a Japanese Windows (ANSI code page 932, Windows-31J), the
# host's setting, and of the virtual display its windows go to.
#
# Functions:
#   kesmo_wine_start           Wine in $WINEPREFIX when set, otherwise in a
#                              temporary prefix that kesmo_wine_stop removes
#   kesmo_wine_stop            ends Wine (and the display of kesmo_wine_display)
#   kesmo_wine_display SCREEN  a virtual display of SCREEN (WIDTHxHEIGHTxDEPTH)
#                              when there is no display; kesmo_wine_stop ends it
#   kesmo_wine_test_start NAME Wine, and a test folder that goes, with Wine, when
#                              the script exits
#   kesmo_dialog_test_start NAME  the same for a script that drives kesmo.exe's
#                              dialog: a display, the key helpers, the golden cases
#   kesmo_wine_dpi N           the prefix's display scale
# Variables set for the calling script:
#   work    the test folder (kesmo_wine_test_start)
#   golden  the golden cases' folder (kesmo_dialog_test_start)
#   the environment: WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES, LC_ALL, LOCPATH
#   (kesmo_wine_start) and DISPLAY (kesmo_wine_display)
# dialog-keys.sh, which kesmo_dialog_test_start sources, names its own.

KESMO_WINE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/xvfb.sh
source "$KESMO_WINE_DIR/../../scripts/lib/xvfb.sh"

# work and golden are left as they are until a function sets them: a script may
# set golden itself before it sources this file.
kesmo_wine_own_prefix=""
kesmo_wine_display_folder=""

kesmo_wine_start() {
  export WINEDEBUG=-all
  # No Mono or Gecko installer dialogs while the prefix is created.
  export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
  if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX="$(mktemp -d /tmp/kesmo-wine.XXXXXX)"
    export WINEPREFIX
    kesmo_wine_own_prefix=1
  fi
  mkdir -p "$WINEPREFIX"
  # Wine takes its ANSI code page from the locale (932 for Japanese) and needs
  # the locale installed to name files in UTF-8. Without it on the system, a
  # private copy is compiled beside the prefix (package "locales" has the sources).
  if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    export LOCPATH="$WINEPREFIX/kesmo-locale"
    if [ ! -d "$LOCPATH/ja_JP.UTF-8" ]; then
      mkdir -p "$LOCPATH"
      localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" >/dev/null 2>&1 || true
    fi
  fi
  export LC_ALL=ja_JP.UTF-8
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
    # Fonts for the title bar and the Japanese system fonts (see the file).
    local reg="$WINEPREFIX/kesmo-fonts.reg"
    { printf '\xFF\xFE'; sed 's/$/\r/' "$KESMO_WINE_DIR/wine-fonts.reg" | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
    wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 || true
    wineserver -w
  fi
}

kesmo_wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$kesmo_wine_own_prefix" ]; then rm -rf "$WINEPREFIX"; fi
  if [ -n "$kesmo_wine_display_folder" ]; then
    stop_xvfb
    rm -rf "$kesmo_wine_display_folder"
  fi
}

kesmo_wine_display() {
  [ -z "${DISPLAY:-}" ] || return 0
  kesmo_wine_display_folder="$(mktemp -d /tmp/kesmo-xvfb.XXXXXX)"
  start_xvfb "$kesmo_wine_display_folder" "$1"
}

# The EXIT trap of kesmo_wine_test_start.
kesmo_wine_test_end() {
  kesmo_wine_stop
  rm -rf "$work"
}

kesmo_wine_test_start() {
  kesmo_wine_start
  work="$(mktemp -d "/tmp/kesmo-$1.XXXXXX")"
  trap kesmo_wine_test_end EXIT
}

# kesmo_dialog_test_start NAME [ARGUMENT]...: a 1024 x 768 display when there
# is none, dialog-keys.sh, golden, then kesmo_wine_test_start NAME. The script's
# own arguments, once needed to run it again under a display, may still follow.
kesmo_dialog_test_start() {
  kesmo_wine_display 1024x768x24
  # shellcheck source=tests/win32/dialog-keys.sh
  source "$KESMO_WINE_DIR/dialog-keys.sh"
  # shellcheck disable=SC2034  # for the calling script
  golden="$(cd "$KESMO_WINE_DIR/../dimension/data/golden" && pwd)"
  kesmo_wine_test_start "$1"
}

# kesmo_wine_dpi N: the display scale of the prefix in DPI (96 is 100 %), as
# Windows' display settings store it; programs started afterwards draw at it.
kesmo_wine_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
}
