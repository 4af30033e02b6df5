# Runs one example command as the host would, through the stand-in host on a
# drawing, and compares the command list it returned with the expected one.
# Called by ctest with -DHOST= -DCOMMAND= -DDRAWING= -DEXPECTED= -DWORK= -DACTUAL=.
# The command runs from a fresh copy in WORK, where its exchange file is
# written; a list that differs is kept as ACTUAL.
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
