# Another project's command on the libraries, as ctest tests with the label
# "consumer" (skip them locally with `ctest -LE consumer`): the install into
# <build>/consumer/prefix and its tree, every public header compiled on its own
# against it, and the consumer of tests/consumer built with find_package,
# add_subdirectory and (in a git checkout) FetchContent, each run on a sample
# (tests/consumer/run.sh), and examples/ built as a project of its own against
# the install, its tests run with the installed kesmo-host. The consumer builds
# use this build's compiler, generator and compiler launcher.
set(run ${CMAKE_CURRENT_LIST_DIR}/run.sh)
set(environment CXX=${CMAKE_CXX_COMPILER} CMAKE_GENERATOR=${CMAKE_GENERATOR})
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND environment CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

add_test(NAME consumer_install COMMAND bash ${run} install ${PROJECT_BINARY_DIR})
set_tests_properties(consumer_install PROPERTIES FIXTURES_SETUP kesmo_installed)

file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/include
  ${PROJECT_SOURCE_DIR}/include/*.h)
set(tests consumer_install)
foreach(header IN LISTS headers)
  string(REGEX REPLACE "[/.]" "_" test consumer_header_${header})
  add_test(NAME ${test} COMMAND bash ${run} header ${PROJECT_BINARY_DIR} ${header})
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED kesmo_installed)
  list(APPEND tests ${test})
endforeach()

set(routes subdirectory package)
if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
  list(APPEND routes fetch)
endif()
foreach(route IN LISTS routes)
  add_test(NAME consumer_${route} COMMAND bash ${run} route ${PROJECT_BINARY_DIR} ${route})
  set_tests_properties(consumer_${route} PROPERTIES TIMEOUT 1800)
  list(APPEND tests consumer_${route})
endforeach()
set_tests_properties(consumer_package PROPERTIES FIXTURES_REQUIRED kesmo_installed)
if(KESMO_BUILD_EXAMPLES)
  add_test(NAME consumer_examples COMMAND bash ${run} examples ${PROJECT_BINARY_DIR})
  set_tests_properties(consumer_examples PROPERTIES FIXTURES_REQUIRED kesmo_installed TIMEOUT 1800)
  list(APPEND tests consumer_examples)
endif()
set_tests_properties(${tests} PROPERTIES LABELS consumer ENVIRONMENT "${environment}")
