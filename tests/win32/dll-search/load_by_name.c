/* Loads a DLL by its name, as Windows programs do: "load_by_name NAME" with
   Windows' usual search, which looks in the program's folder first, and
   "load_by_name --system-only NAME" after the restriction that kesmo.exe sets
   at its start (SetDefaultDllDirectories with the system folder only). */
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && lstrcmpW(argv[1], L"--system-only") == 0) {
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) return 2;
  } else if (argc != 2) {
    return 2;
  }
  return LoadLibraryW(argv[argc - 1]) != NULL ? 0 : 1;
}
