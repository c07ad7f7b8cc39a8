# Test helpers shared by every folder under tests/.
find_package(GTest REQUIRED)
include(GoogleTest)

# qm_add_test_folder([LIBS <libs...>] [GUI_LIBS <libs...>] [PRECOMPILE <headers...>])
# Builds the test programs of the calling folder, named after its path below tests/:
# every *Test.cpp but the window tests goes into test_<path>, labelled `unit` and built by
# the target `unit_tests`; every *GuiTest.cpp into test_<path>_gui, labelled `gui` (run
# under Xvfb, built only with the window code). The folder's *Support.cpp files are
# compiled into both. PRECOMPILE names headers that most of the folder's unit tests
# include, added to the test program's precompiled header (see _qm_test_program).
function(qm_add_test_folder)
  cmake_parse_arguments(T "" "" "LIBS;GUI_LIBS;PRECOMPILE" ${ARGN})
  set(_dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${_dir})
  string(TOLOWER "test_${_rel}" _name)
  string(REGEX REPLACE "[/-]" "_" _name "${_name}")

  file(GLOB _all CONFIGURE_DEPENDS ${_dir}/*Test.cpp)
  file(GLOB _gui CONFIGURE_DEPENDS ${_dir}/*GuiTest.cpp)
  file(GLOB _support CONFIGURE_DEPENDS ${_dir}/*Support.cpp)
  set(_unit ${_all})
  if(_gui)
    list(REMOVE_ITEM _unit ${_gui})
  endif()
  set_property(GLOBAL APPEND PROPERTY QM_TEST_FOLDERS ${_dir})

  if(_unit)
    _qm_test_program(${_name} unit "${_unit};${_support}" "${T_LIBS}" "${T_PRECOMPILE}")
  endif()
  if(_gui AND QM_BUILD_GUI)
    _qm_test_program(${_name}_gui gui "${_gui};${_support}" "${T_GUI_LIBS}" "")
  endif()
endfunction()

# qm_test_code(<target>)
# Test code is compiled for a short build. In optimised builds it is not optimised: -O0
# compiles test sources full of assertion macros in less than half the time of -Og, and the
# code under test, built in its own libraries, keeps the build type's optimisation. In the
# optimised build with debug information its debug information
# is line tables only: enough for a backtrace, at two thirds of the compile time of full
# debug information.
function(qm_test_code target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(_lines -gline-tables-only)
  else()
    set(_lines -g1)
  endif()
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-O0>
                                           $<$<CONFIG:RelWithDebInfo>:-O0;${_lines}>)
endfunction()

function(_qm_test_program name label sources libs precompile)
  add_executable(${name} ${sources})
  qm_test_code(${name})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QM_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
                                             QM_BUILD_DIR="${PROJECT_BINARY_DIR}")
  # A test program of several sources parses the test framework (and the folder's
  # PRECOMPILE headers; for window tests, the wx headers too) once, in a precompiled
  # header: a fifth to a third less compile time than in every source. One or two sources
  # do not pay back the precompiled header.
  list(LENGTH sources _count)
  if(label STREQUAL "unit" AND _count GREATER_EQUAL 4)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${precompile})
  elseif(label STREQUAL "gui" AND _count GREATER_EQUAL 3)
    qm_window_headers(${name} <gtest/gtest.h> <gmock/gmock.h> <wx/testing.h> <wx/uiaction.h> <wx/modalhook.h>)
  endif()
  if(label STREQUAL "gui")
    # A window test takes one X display; when ctest is given a resource spec file that
    # offers several (scripts/test), window tests run in parallel, each on its own display.
    # GLib's criticals abort a window test: a critical is a misuse of the toolkit (a widget
    # given a negative size, a signal on a destroyed object) that a plain run only prints.
    gtest_discover_tests(${name} PROPERTIES LABELS gui RESOURCE_GROUPS display:1 ENVIRONMENT G_DEBUG=fatal-criticals
                         DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
    qm_add_unit_test_targets(${name})
  endif()
endfunction()

# qm_add_unit_test_targets(<target>...)
# Adds targets that the window-free tests run or load to `unit_tests`, the target that the
# sanitizer pass builds instead of everything.
function(qm_add_unit_test_targets)
  set_property(GLOBAL APPEND PROPERTY QM_UNIT_TEST_TARGETS ${ARGN})
endfunction()

# Makes the target `unit_tests`; called once every test folder has been added.
function(qm_add_unit_tests_target)
  get_property(_targets GLOBAL PROPERTY QM_UNIT_TEST_TARGETS)
  add_custom_target(unit_tests)
  add_dependencies(unit_tests ${_targets})
endfunction()

# Fails the configuration when a folder below tests/ holds tests that no test program
# builds, so that a folder is never left out silently.
function(qm_check_test_folders)
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*Test.cpp)
  get_property(_folders GLOBAL PROPERTY QM_TEST_FOLDERS)
  foreach(_t ${_tests})
    get_filename_component(_d ${_t} DIRECTORY)
    if(NOT _d IN_LIST _folders)
      message(FATAL_ERROR "${_t} is in a test folder without a CMakeLists.txt calling qm_add_test_folder")
    endif()
  endforeach()
endfunction()
