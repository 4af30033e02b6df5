# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model).
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESMO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESMO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESMO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KESMO_MINGW_PREFIX}-windres)
set(CMAKE_AR ${KESMO_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${KESMO_MINGW_PREFIX}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${KESMO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Unicode (W) Windows APIs throughout; no code page dependent A variants by accident.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# Tests and tools run the cross-built programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Release at -O2, the level of the Linux builds (RelWithDebInfo); GCC 12 at -O3
# also reports false overlaps inside std::basic_string.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of Release builds")

# Deterministic static libraries (ar's D: no time stamps, owners or modes in
# them), so that every build of one commit gives the same bytes.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")
