# The include rule's check on a fixture tree: it must fail and name each of the
# four ways fixture/include/kesmo/layer/Other.h reaches outside include/, and
# none of the allowed includes of Public.h.
execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${CMAKE_CURRENT_LIST_DIR}/fixture
                -P ${CMAKE_CURRENT_LIST_DIR}/CheckPublicIncludes.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
set(problems "")
if(status EQUAL 0)
  string(APPEND problems "\n  the check passed")
endif()
foreach(expected "<kesmo/layer/Missing.h>" "<layer/Internal.h>" "\"../../../layer/Internal.h\""
                 "\"layer/Internal.h\"")
  string(FIND "${report}" "include/kesmo/layer/Other.h: ${expected}" at)
  if(at EQUAL -1)
    string(APPEND problems "\n  not named: ${expected}")
  endif()
endforeach()
string(FIND "${report}" "Public.h" at)
if(NOT at EQUAL -1)
  string(APPEND problems "\n  an allowed include of Public.h is named")
endif()
if(problems)
  message(FATAL_ERROR "the include rule's check on its fixture:${problems}\n${report}")
endif()
