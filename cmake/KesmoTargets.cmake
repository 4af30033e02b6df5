# How the project's targets are made: the warnings every target of ours takes,
# and the rule that a folder's sources are its *.cpp files (with the file of
# the other platform left out of a platform seam).

# Warnings, as errors with KESMO_WERROR. Linked by our targets only, so code
# built from other projects' sources (GoogleTest in the cross build) keeps its own.
add_library(kesmo_warnings INTERFACE)
target_compile_options(kesmo_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports false overlaps inside inlined std::basic_string code at -O2
  # (GCC bug 105329); the check is sound again from GCC 13 on.
  target_compile_options(kesmo_warnings INTERFACE -Wno-restrict)
endif()
if(KESMO_WERROR)
  target_compile_options(kesmo_warnings INTERFACE -Werror)
endif()

# Platform seam: one implementation per platform, chosen by file name suffix.
if(WIN32)
  set(KESMO_OTHER_PLATFORM_SUFFIX "_posix")
else()
  set(KESMO_OTHER_PLATFORM_SUFFIX "_win32")
endif()

# Sets var to the *.cpp files of folder (relative to the current source folder),
# without the other platform's files and without the files named in EXCLUDE.
function(kesmo_folder_sources var folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "${KESMO_OTHER_PLATFORM_SUFFIX}\\.cpp$")
  foreach(name ${arg_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${name})
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# A static library of a folder's sources, with the source root as include path.
function(kesmo_folder_library name folder)
  kesmo_folder_sources(sources ${folder} ${ARGN})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE kesmo_warnings)
endfunction()
