# Compares the defined dynamic symbols of the library (nm -D --defined-only) with the
# expected list, and checks that every expected name is declared in the public header.
# The symbols of the version node TOLVEXA_INTERNAL, which only the library's window
# companion and the wx glue use, are not exports: every other symbol is compared.
# Arguments: NM, LIBRARY, HEADER, EXPECTED (a file with one name per line).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE _nm RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" _lines "${_nm}")
set(_exported)
foreach(_line IN LISTS _lines)
  # "<address> <type> <name>"; symbol versions from the version script appear as "@@...".
  if(_line MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) ([^@ ]+)(@*[^ ]*)")
    set(_type ${CMAKE_MATCH_1})
    set(_name ${CMAKE_MATCH_2})
    set(_version ${CMAKE_MATCH_3})
    if(_type STREQUAL "A")
      continue()  # version nodes
    endif()
    if(_version MATCHES "^@+TOLVEXA_INTERNAL$")
      continue()  # for the companion
    endif()
    list(APPEND _exported ${_name})
  endif()
endforeach()
list(SORT _exported)

file(STRINGS ${EXPECTED} _expected REGEX "^[A-Za-z_][A-Za-z0-9_]*$")
list(SORT _expected)

file(READ ${HEADER} _header)
set(_errors)
foreach(_name IN LISTS _expected)
  if(NOT _header MATCHES "ABIF_API [^;(]*[ *]${_name}\\(")
    list(APPEND _errors "not declared in the header: ${_name}")
  endif()
  if(NOT _name IN_LIST _exported)
    list(APPEND _errors "not exported: ${_name}")
  endif()
endforeach()
foreach(_name IN LISTS _exported)
  if(NOT _name IN_LIST _expected)
    list(APPEND _errors "exported but not expected: ${_name}")
  endif()
endforeach()

if(_errors)
  string(REPLACE ";" "\n  " _text "${_errors}")
  message(FATAL_ERROR "Exports of ${LIBRARY} differ:\n  ${_text}")
endif()
list(LENGTH _exported _count)
message(STATUS "${_count} exports as expected")
