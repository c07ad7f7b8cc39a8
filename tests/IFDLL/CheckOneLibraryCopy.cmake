# Checks that the window companion holds no copy of the library: it defines none of the
# library's functions that keep its state (application and help file, log, settings,
# thread language, the UiServices facade, the machine operations with their one-at-a-time
# guard, the exports), and it takes the shared ones from the library's internal version
# node instead. A program linking the library (PROGRAM, when given) takes nothing from
# that node: it keeps its own copy of the platform code.
# Arguments: NM, COMPANION, PROGRAM (optional).
cmake_minimum_required(VERSION 3.25)

# Demangled names as `nm -C` prints them.
set(_library_only "GetLibraryApp()" "GetDumpLog()" "L10NGetLangId()" "L10NSetLangId(unsigned short)"
                  "qm::ui::(anonymous namespace)::installed" "qm::ui::(anonymous namespace)::DefaultServices()"
                  "LibraryIniPath()" "DeviceReadData(" "Abif_Initialize")
set(_shared "GetLibraryApp()" "GetDumpLog()" "L10NGetLangId()" "TolvexaInternal_Services()")

execute_process(COMMAND ${NM} -C ${COMPANION} OUTPUT_VARIABLE _all RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${COMPANION}")
endif()
execute_process(COMMAND ${NM} -C -D --undefined-only ${COMPANION} OUTPUT_VARIABLE _undefined RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "nm -D failed on ${COMPANION}")
endif()

string(REPLACE "\n" ";" _lines "${_all}")
set(_errors)
foreach(_line IN LISTS _lines)
  # "<address> <type> <name>": a definition, global or local.
  if(NOT _line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.*)$")
    continue()
  endif()
  set(_name "${CMAKE_MATCH_1}")
  foreach(_own IN LISTS _library_only)
    string(FIND "${_name}" "${_own}" _at)
    if(_at EQUAL 0)
      list(APPEND _errors "defines the library's ${_name}")
    endif()
  endforeach()
endforeach()
foreach(_name IN LISTS _shared)
  string(FIND "${_undefined}" "${_name}@TOLVEXA_INTERNAL" _at)
  if(_at EQUAL -1)
    list(APPEND _errors "does not take ${_name} from the library's TOLVEXA_INTERNAL")
  endif()
endforeach()

if(PROGRAM)
  execute_process(COMMAND ${NM} -D --undefined-only ${PROGRAM} OUTPUT_VARIABLE _program RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "nm -D failed on ${PROGRAM}")
  endif()
  if(_program MATCHES "@TOLVEXA_INTERNAL")
    list(APPEND _errors "${PROGRAM} takes symbols of the library's internal version node")
  endif()
endif()

if(_errors)
  string(REPLACE ";" "\n  " _text "${_errors}")
  message(FATAL_ERROR "${COMPANION}:\n  ${_text}")
endif()
