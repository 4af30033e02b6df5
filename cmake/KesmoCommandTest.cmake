# kesmo_add_command_test(NAME <name> COMMAND <target> BAT <file> DRAWING <file>
#                        [RANGE <x1,y1,x2,y2>] [POINTS <x,y>...] [OPTIONS <text>...]
#                        [MENU <n>] EXPECTED <file>)
# Adds the test <name>: the command <target> and its batch file are copied into a
# fresh folder and run there through the batch file by the stand-in host
# (kesmo::host, `kesmo-host run --bat ... --confirm`: it answers a dialog
# itself, under Xvfb when there is no display), with DRAWING handed over, the
# points given to the batch file's point prompts in order, OPTIONS to its text
# and file prompts, MENU as the chosen menu item and RANGE as the selection
# range. The command list it returns (JWC_TEMP.TXT) must equal EXPECTED byte for
# byte; when it does not, the test prints the difference and keeps the list as
# <build>/kesmo-command-tests/<name>/JWC_TEMP.TXT. Relative files are taken from
# the current source folder.
function(kesmo_add_command_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;COMMAND;BAT;DRAWING;RANGE;MENU;EXPECTED"
                        "POINTS;OPTIONS")
  foreach(required NAME COMMAND BAT DRAWING EXPECTED)
    if(NOT arg_${required})
      message(FATAL_ERROR "kesmo_add_command_test: ${required} is missing")
    endif()
  endforeach()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kesmo_add_command_test: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET kesmo::host)
    message(FATAL_ERROR "kesmo_add_command_test needs the stand-in host kesmo::host, "
                        "installed with kesmo on Linux")
  endif()
  set(host_args "")
  foreach(point IN LISTS arg_POINTS)
    list(APPEND host_args --point "${point}")
  endforeach()
  foreach(option IN LISTS arg_OPTIONS)
    if(option STREQUAL "")
      # A list element that is empty does not survive the way to the host.
      message(FATAL_ERROR "kesmo_add_command_test ${arg_NAME}: an empty OPTIONS answer")
    endif()
    list(APPEND host_args --option "${option}")
  endforeach()
  if(DEFINED arg_MENU)
    list(APPEND host_args --menu "${arg_MENU}")
  endif()
  if(DEFINED arg_RANGE)
    list(APPEND host_args --range "${arg_RANGE}")
  endif()
  # One argument for the script, a list again there.
  list(JOIN host_args "$<SEMICOLON>" host_args)
  foreach(file BAT DRAWING EXPECTED)
    get_filename_component(arg_${file} "${arg_${file}}" ABSOLUTE)
  endforeach()
  add_test(NAME ${arg_NAME} COMMAND ${CMAKE_COMMAND}
    -DHOST=$<TARGET_FILE:kesmo::host> -DCOMMAND=$<TARGET_FILE:${arg_COMMAND}>
    -DBAT=${arg_BAT} -DDRAWING=${arg_DRAWING} -DEXPECTED=${arg_EXPECTED}
    "-DHOST_ARGS=${host_args}" -DWORK=${CMAKE_BINARY_DIR}/kesmo-command-tests/${arg_NAME}
    -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/KesmoRunCommandTest.cmake)
  set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT 120)
endfunction()
