#!/usr/bin/env bash
# kesmo.exe loads no DLL from its own folder, which is writable by design.
# With fake version.dll and uxtheme.dll beside the program:
# - Wine told to prefer a DLL found on the search path, as Windows does: a
#   program with Windows' usual search loads the fakes (so the check catches a
#   fake being loaded), and the same program after kesmo.exe's restriction
#   (the system folder only) loads the system's DLLs instead;
# - kesmo.exe, under Wine's own order, opens its dialog, closes on Escape and
#   runs neither fake; the system's DLLs of those names are loaded.
# Wine 8 resolves the imports of its own comctl32 along the program's folder
# whatever the restriction, so kesmo.exe itself is not run with the preference.
# Usage: dll-search-test.sh path/to/kesmo.exe
set -euo pipefail
exe="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/win32/wine-env.sh
source "$here/wine-env.sh"
kesmo_dialog_test_start dll "$@"
native_first="$WINEDLLOVERRIDES;version,uxtheme=n,b"
fakes=(version.dll uxtheme.dll)

cc=x86_64-w64-mingw32-gcc
$cc -O2 -shared -o "$work/fake.dll" "$here/dll-search/fake_dll.c"
$cc -O2 -municode -o "$work/load_by_name.exe" "$here/dll-search/load_by_name.c"

# A folder with the program and the fakes beside it.
prepare() {
  dir="$work/$1"
  mkdir -p "$dir"
  for dll in "${fakes[@]}"; do cp "$work/fake.dll" "$dir/$dll"; done
}

# The fakes loaded in $dir, if any.
loaded() {
  (cd "$dir" && ls -- *.loaded 2>/dev/null) | tr '\n' ' '
}

# Windows' usual search loads a fake; the restricted one does not.
for mode in usual --system-only; do
  prepare "load-$mode"
  cp "$work/load_by_name.exe" "$dir/"
  for dll in "${fakes[@]}"; do
    args=("$dll")
    [ "$mode" = usual ] || args=("$mode" "$dll")
    rc=0
    (cd "$dir" && WINEDLLOVERRIDES="$native_first" wine load_by_name.exe "${args[@]}") \
      >/dev/null 2>&1 || rc=$?
    if [ "$mode" = usual ] && [ -e "$dir/$dll.loaded" ]; then
      report ok "the usual search loads the fake $dll beside the program"
    elif [ "$mode" = usual ]; then
      report fail "usual search ($dll)" "the fake was not loaded: the checks would show nothing"
    elif [ "$rc" -eq 0 ] && [ -z "$(loaded)" ]; then
      report ok "the system folder only: the system's $dll, not the fake"
    else
      report fail "system folder only ($dll)" "exit code $rc, loaded: $(loaded)"
    fi
  done
done

# kesmo.exe: the dialog opens, Escape closes it.
prepare kesmo
cp "$exe" "$dir/kesmo.exe"
cp "$golden/cp932.in.txt" "$dir/JWC_TEMP.TXT"
(cd "$dir" && WINEDEBUG=+loaddll exec wine kesmo.exe) 2>"$work/loaddll.log" &
pid=$!
window="$(find_dialog)"
if [ -z "$window" ]; then
  ended || true
  report fail "kesmo.exe beside fake DLLs" "no dialog window appeared"
else
  press "$window" Escape
  if ! ended; then
    report fail "kesmo.exe beside fake DLLs" "kesmo.exe did not end after Escape"
  elif [ -n "$(loaded)" ]; then
    report fail "kesmo.exe beside fake DLLs" "loaded $(loaded)"
  else
    report ok "kesmo.exe beside fake version.dll and uxtheme.dll loads neither"
  fi
fi
# The names were looked up during the run: the loader's log has the system's
# (Wine's own) DLL of each name, and no DLL of that name from a file.
for dll in "${fakes[@]}"; do
  name="\\\\${dll%.dll}\\.dll\" at [0-9A-Fa-f]+: "
  if grep -qiE "${name}builtin" "$work/loaddll.log" &&
    ! grep -qiE "${name}native" "$work/loaddll.log"; then
    report ok "kesmo.exe loaded the system's $dll"
  else
    report fail "kesmo.exe and $dll" "not the system's $dll in the loader's log"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
