# Runs one example command as the host would, through the stand-in host on a
# drawing, and compares the command list it returned with the expected one.
# Called by ctest with -DHOST= -DCOMMAND= -DBATCH= -DDRAWING= -DEXPECTED= -DWORK=
# -DACTUAL=. The command runs from a fresh copy in WORK, where its exchange
# file is written; a list that differs is kept as ACTUAL.
# With -DTHROUGH_BATCH=ON the host starts it through a copy of its batch file
# beside it (--bat), as the host starts an external command: the file that the
# command reads is then the one the host writes from the drawing and the points
# below, not the drawing itself. COMMAND may be a Windows build (<name>.exe),
# which the host runs through "wine cmd /c" and the batch file.

# The points given for each example's prompts, one X,Y per prompt. countkinds
# asks where its text goes: 12.5,-400 lies below the entities of
# samples/entities.txt, apart from that drawing's own point 1 (200,-800) that the
# --command run uses, so the text shows that the point came from the host; the
# fraction checks that the number crosses both files unchanged.
set(points_relayer "")
set(points_offsetcopy "")
set(points_countkinds 12.5,-400)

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

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${COMMAND}" DESTINATION "${WORK}")
get_filename_component(name "${COMMAND}" NAME)
if(THROUGH_BATCH)
  # The batch file names "<stem>.exe"; the host runs the executable "<stem>"
  # beside it when no such file is there. With #cd, JWC_TEMP.TXT goes into WORK.
  file(COPY "${BATCH}" DESTINATION "${WORK}")
  get_filename_component(batch_name "${BATCH}" NAME)
  set(run --bat "${WORK}/${batch_name}")
  if(NOT DEFINED points_${stem})
    message(FATAL_ERROR "no points are listed for ${stem} in RunExample.cmake")
  endif()
  foreach(point IN LISTS points_${stem})
    list(APPEND run --point "${point}")
  endforeach()
else()
  set(run --command "${WORK}/${name}")
endif()
execute_process(
  COMMAND "${HOST}" run ${run} --drawing "${DRAWING}" --out "${WORK}/out" --confirm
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
