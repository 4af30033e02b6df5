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
  if(diff_program)
    execute_process(COMMAND "${diff_program}" -u --text "${EXPECTED}" "${actual}")
  endif()
  message(FATAL_ERROR "the command list differs from ${EXPECTED}; it is kept as ${actual}")
endif()
message(STATUS "${out}")
