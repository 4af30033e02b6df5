# Sourced by the Windows test scripts: a private, headless Wine set up as a
# Japanese Windows (ANSI code page 932, Windows-31J), the host's setting.
#
# kesmo_wine_start: uses $WINEPREFIX when set, otherwise creates a temporary
# prefix that kesmo_wine_stop removes again.

KESMO_WINE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

kesmo_wine_start() {
  export WINEDEBUG=-all
  # No Mono or Gecko installer dialogs while the prefix is created.
  export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
  KESMO_WINE_OWN_PREFIX=""
  if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX="$(mktemp -d /tmp/kesmo-wine.XXXXXX)"
    export WINEPREFIX
    KESMO_WINE_OWN_PREFIX=1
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

# kesmo_wine_test_start NAME: starts Wine and makes the folder $work
# (/tmp/kesmo-NAME.XXXXXX); Wine is stopped and $work removed when the script
# exits.
kesmo_wine_test_start() {
  kesmo_wine_start
  work="$(mktemp -d "/tmp/kesmo-$1.XXXXXX")"
  trap 'kesmo_wine_stop; rm -rf "$work"' EXIT
}

# kesmo_dialog_test_start NAME ARGS...: the opening of a script that drives
# kesmo.exe's dialog, called with the script's own arguments. Without a display
# the script runs again under xvfb-run with them. Otherwise it sources
# dialog-keys.sh, sets $golden to the golden cases' folder and calls
# kesmo_wine_test_start NAME.
kesmo_dialog_test_start() {
  local name="$1"
  shift
  if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$0" "$@"
  fi
  # shellcheck source=dialog-keys.sh
  source "$KESMO_WINE_DIR/dialog-keys.sh"
  # shellcheck disable=SC2034  # for the calling script
  golden="$(cd "$KESMO_WINE_DIR/../dimension/data/golden" && pwd)"
  kesmo_wine_test_start "$name"
}

# kesmo_wine_dpi N: the display scale of the prefix in DPI (96 is 100 %), as
# Windows' display settings store it; programs started afterwards draw at it.
kesmo_wine_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
}

kesmo_wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${KESMO_WINE_OWN_PREFIX:-}" ]; then rm -rf "$WINEPREFIX"; fi
}
