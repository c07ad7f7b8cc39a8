# qm_glob_library(<name> <STATIC|SHARED> <dir>...)
# A library made of every .cpp in the given folders. While a folder is still empty the
# target exists as an interface library, so targets that link it configure anyway.
function(qm_glob_library name kind)
  set(_sources)
  foreach(_dir ${ARGN})
    file(GLOB _found CONFIGURE_DEPENDS ${_dir}/*.cpp)
    list(APPEND _sources ${_found})
  endforeach()
  if(_sources)
    add_library(${name} ${kind} ${_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY QM_REAL_LIBRARIES ${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# Links or forwards usage requirements, whichever fits the library's current form.
function(qm_link name)
  get_target_property(_type ${name} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# qm_window_headers(<target> [<more headers>...])
# The window code's sources spend a third of their compile time parsing the wx headers.
# A target of several window sources parses them once, in a precompiled header; the
# headers it names are the ones most of those sources include, directly or through this
# project's own window headers.
set(QM_WINDOW_HEADERS <wx/wx.h> <wx/listctrl.h> <wx/imaglist.h> <wx/clipbrd.h> <wx/dataobj.h> <wx/wizard.h>
    <wx/statline.h> <wx/spinctrl.h> <algorithm> <filesystem> <functional> <map> <memory> <string> <vector>)
function(qm_window_headers target)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${QM_WINDOW_HEADERS} ${ARGN})
endfunction()
