#!/usr/bin/env bash
# Fails when a Windows executable imports a DLL that does not come with Windows
# (a compiler runtime such as libstdc++-6.dll or libwinpthread-1.dll).
# Usage: check-imports.sh program.exe
set -euo pipefail
exe="$1"
# DLLs present on every supported Windows.
allowed="advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll ws2_32.dll"
imports="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]')"
if [ -z "$imports" ]; then
  echo "FAIL $exe: no import table found"
  exit 1
fi
bad=0
for dll in $imports; do
  if ! tr ' ' '\n' <<<"$allowed" | grep -qxF -- "$dll"; then
    echo "FAIL $exe imports $dll, which Windows does not provide"
    bad=1
  fi
done
if [ "$bad" -eq 0 ]; then echo "PASS $exe imports only: $(tr '\n' ' ' <<<"$imports")"; fi
exit "$bad"
