# Runs one example command as the host would, through the stand-in host on a
# drawing, and compares the command list it returned with the expected one.
# Called by ctest with -DHOST= -DCOMMAND= -DBATCH= -DDRAWING= -DEXPECTED= -DWORK=
# -DACTUAL=. The command runs from a fresh copy in WORK, where its exchange
# file is written; a list that differs is kept as ACTUAL.
# With -DTHROUGH_BATCH=ON the host starts it through a copy of its batch file
# beside it (--bat), as kesmo_add_command_test does, with the points of
# ExamplePoints.cmake; the list that differs is then kept in WORK. COMMAND may
# be a Windows build (<name>.exe), which the host runs through "wine cmd /c" and
# the batch file (tests/win32/examples-bat-test.sh).

# The batch file: its title on line 1, the directives from "REM #jww" to
# "REM #e", and last the command itself, started from the batch file's folder.
file(STRINGS "${BATCH}" batch)
list(GET batch 0 title)
list(FIND batch "REM #jww" jww)
list(FIND batch "REM #e" end)
list(GET batch -1 start)
get_filename_component(stem "${COMMAND}" NAME_WE)
if(NOT title MATCHES "^@?REM [^#]" OR jww LESS 1 OR end LESS jww
   OR NOT start STREQUAL "\"%~dp0${stem}.exe\"")
  message(FATAL_ERROR "${BATCH}: a title on line 1, \"REM #jww\" .. \"REM #e\", "
                      "then \"%~dp0${stem}.exe\" as the last line")
endif()

if(THROUGH_BATCH)
  include(${CMAKE_CURRENT_LIST_DIR}/ExamplePoints.cmake)
  if(NOT DEFINED points_${stem})
    message(FATAL_ERROR "no points are listed for ${stem} in ExamplePoints.cmake")
  endif()
  set(BAT "${BATCH}")
  set(HOST_ARGS "")
  foreach(point IN LISTS points_${stem})
    list(APPEND HOST_ARGS --point "${point}")
  endforeach()
  include(${CMAKE_CURRENT_LIST_DIR}/../cmake/KesmoRunCommandTest.cmake)
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${COMMAND}" DESTINATION "${WORK}")
get_filename_component(name "${COMMAND}" NAME)
execute_process(
  COMMAND "${HOST}" run --command "${WORK}/${name}" --drawing "${DRAWING}" --out "${WORK}/out"
          --confirm
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kesmo-host ended with ${status}:\n${out}${err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/JWC_TEMP.TXT" "${EXPECTED}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  get_filename_component(actual_dir "${ACTUAL}" DIRECTORY)
  file(MAKE_DIRECTORY "${actual_dir}")
  file(COPY_FILE "${WORK}/JWC_TEMP.TXT" "${ACTUAL}")
  message(FATAL_ERROR "the command list differs from ${EXPECTED}; it is kept as ${ACTUAL}")
endif()
message(STATUS "${out}")
