# Runs one command test of kesmo_add_command_test (KesmoCommandTest.cmake):
# cmake -DHOST= -DCOMMAND= -DBAT= -DDRAWING= -DEXPECTED= -DWORK= [-DHOST_ARGS=]
#       -P KesmoRunCommandTest.cmake
# COMMAND and BAT are copied into WORK, which is also the host's own folder, so
# that the exchange file is WORK/JWC_TEMP.TXT whether or not the batch file
# says #cd; HOST_ARGS are the further options of `kesmo-host run`. COMMAND may
# be a Windows build (<name>.exe), which the host runs through the batch file
# under "wine cmd /c".
foreach(input HOST COMMAND BAT DRAWING EXPECTED WORK)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "KesmoRunCommandTest.cmake: -D${input}= is missing")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${COMMAND}" "${BAT}" DESTINATION "${WORK}")
get_filename_component(bat_name "${BAT}" NAME)
execute_process(
  COMMAND "${HOST}" run --bat "${WORK}/${bat_name}" --host-dir "${WORK}" ${HOST_ARGS}
          --drawing "${DRAWING}" --out "${WORK}/out" --confirm
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kesmo-host ended with ${status}:\n${out}${err}")
endif()
set(actual "${WORK}/JWC_TEMP.TXT")
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${actual}" "${EXPECTED}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  # The difference goes to the output as diff prints it (a message would be
  # wrapped), the expected file first.
  find_program(diff_program diff)
  find_program(iconv_program iconv)
  if(diff_program)
    # Lists in Shift_JIS are shown converted to UTF-8, so that their Japanese
    # can be read; the comparison above was on the bytes. A file with the UTF-8
    # byte-order mark, or one iconv cannot convert, is shown as it is.
    set(shown_expected "${EXPECTED}")
    set(shown_actual "${actual}")
    set(labels "")
    file(READ "${EXPECTED}" expected_head LIMIT 3 HEX)
    file(READ "${actual}" actual_head LIMIT 3 HEX)
    if(iconv_program AND NOT expected_head STREQUAL "efbbbf" AND NOT actual_head STREQUAL "efbbbf")
      execute_process(COMMAND "${iconv_program}" -f CP932 -t UTF-8 "${EXPECTED}"
                      OUTPUT_FILE "${WORK}/expected.utf-8.txt" RESULT_VARIABLE e1 ERROR_QUIET)
      execute_process(COMMAND "${iconv_program}" -f CP932 -t UTF-8 "${actual}"
                      OUTPUT_FILE "${WORK}/actual.utf-8.txt" RESULT_VARIABLE e2 ERROR_QUIET)
      if(e1 EQUAL 0 AND e2 EQUAL 0)
        set(shown_expected "${WORK}/expected.utf-8.txt")
        set(shown_actual "${WORK}/actual.utf-8.txt")
        set(labels --label "${EXPECTED} (Shift_JIS shown as UTF-8)" --label
                   "${actual} (Shift_JIS shown as UTF-8)")
      endif()
    endif()
    execute_process(COMMAND "${diff_program}" -u --text ${labels} "${shown_expected}"
                            "${shown_actual}")
  endif()
  message(FATAL_ERROR "the command list differs from ${EXPECTED}; it is kept as ${actual}")
endif()
message(STATUS "${out}")
