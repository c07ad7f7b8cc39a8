# Checks that loading the library loads no window toolkit: neither its own NEEDED entries
# (readelf -d) nor what the loader resolves for it (ldd) name wx, GTK or GDK. The
# companion with the library's windows must stand beside it.
# Arguments: READELF, LIBRARY, COMPANION.
cmake_minimum_required(VERSION 3.25)

set(_toolkit "(wx_|libwx|gtk|gdk)")

execute_process(COMMAND ${READELF} -d ${LIBRARY} OUTPUT_VARIABLE _dynamic RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" _needed "${_dynamic}")
foreach(_entry IN LISTS _needed)
  if(_entry MATCHES "${_toolkit}")
    message(FATAL_ERROR "${LIBRARY} needs a window toolkit: ${_entry}")
  endif()
endforeach()

execute_process(COMMAND ldd ${LIBRARY} OUTPUT_VARIABLE _resolved RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" _lines "${_resolved}")
foreach(_line IN LISTS _lines)
  # The library's name only: the folder it was found in may hold any word.
  string(REGEX REPLACE "=>.*" "" _name "${_line}")
  if(_name MATCHES "${_toolkit}")
    message(FATAL_ERROR "loading ${LIBRARY} loads a window toolkit: ${_line}")
  endif()
endforeach()

if(NOT EXISTS ${COMPANION})
  message(FATAL_ERROR "the companion ${COMPANION} is missing")
endif()
