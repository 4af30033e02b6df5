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

# The repository's own code includes "util/...", "exchange/..." from the source
# root. Never handed to another project, whose folders of the same names would
# clash: there the public headers are included as <kesmo/<layer>/<header>>.
add_library(kesmo_source_tree INTERFACE)
target_include_directories(kesmo_source_tree INTERFACE ${PROJECT_SOURCE_DIR})

# KesmoVersion.h: the project's version for the programs, made from project().
configure_file(${CMAKE_CURRENT_LIST_DIR}/KesmoVersion.h.in
  ${PROJECT_BINARY_DIR}/generated/KesmoVersion.h @ONLY)
add_library(kesmo_version INTERFACE)
target_include_directories(kesmo_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

# A static library of a folder's sources for this repository's own use, with
# the source root as include path.
function(kesmo_folder_library name folder)
  kesmo_folder_sources(sources ${folder} ${ARGN})
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC kesmo_source_tree PRIVATE kesmo_warnings)
endfunction()

# kesmo_layer_library(<layer>): the library of the folder <layer> as
# kesmo_<layer>, for other projects kesmo::<layer>. Its public headers are the
# ones in include/kesmo/<layer>/, the include root that users of the target get
# in the build tree and, installed, under the prefix; a header in <layer>/ is
# internal to the project. The source root and the warnings stay with the
# library's own sources.
function(kesmo_layer_library layer)
  set(name kesmo_${layer})
  kesmo_folder_sources(sources ${layer})
  add_library(${name} STATIC ${sources})
  add_library(kesmo::${layer} ALIAS ${name})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${layer})
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_link_libraries(${name} PRIVATE $<BUILD_INTERFACE:kesmo_source_tree>
    $<BUILD_INTERFACE:kesmo_warnings>)
  set(include_root ${PROJECT_SOURCE_DIR}/include)
  file(GLOB headers CONFIGURE_DEPENDS ${include_root}/kesmo/${layer}/*.h)
  target_sources(${name} PUBLIC FILE_SET HEADERS BASE_DIRS ${include_root} FILES ${headers})
endfunction()
