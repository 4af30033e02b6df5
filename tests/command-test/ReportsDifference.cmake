# kesmo_add_command_test's run (cmake/KesmoRunCommandTest.cmake) against a
# golden that is wrong: it must fail, print the difference and keep the list
# the command returned. Called with the runner's own -D options, EXPECTED the
# wrong golden and RIGHT the list the command returns. With -DSHIFT_JIS=ON both
# lists are Shift_JIS and the difference must be shown in UTF-8 (where iconv is
# there to convert it), the Japanese font name readable.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DHOST=${HOST} -DCOMMAND=${COMMAND} -DBAT=${BAT} -DDRAWING=${DRAWING}
          -DEXPECTED=${EXPECTED} -DWORK=${WORK}
          -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/KesmoRunCommandTest.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
set(problems "")
if(status EQUAL 0)
  string(APPEND problems "\n  the run passed")
endif()
set(shown_expected "${EXPECTED}\t")
set(shown_actual "${WORK}/JWC_TEMP.TXT\t")
set(readable "")
find_program(iconv_program iconv)
if(SHIFT_JIS AND iconv_program)
  set(shown_expected "${EXPECTED} (Shift_JIS shown as UTF-8)\n")
  set(shown_actual "${WORK}/JWC_TEMP.TXT (Shift_JIS shown as UTF-8)\n")
  set(readable "\n cn\"$ＭＳ ゴシック")
endif()
foreach(expected "differs from" "${WORK}/JWC_TEMP.TXT\n" "--- ${shown_expected}"
                 "\n+++ ${shown_actual}" "\n@@ -1" ${readable})
  string(FIND "${report}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND problems "\n  not printed: ${expected}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/JWC_TEMP.TXT" "${RIGHT}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  string(APPEND problems "\n  the kept list is not the one the command returned")
endif()
if(problems)
  message(FATAL_ERROR "a command test with a wrong golden:${problems}\n${report}")
endif()
