# Test helpers shared by every folder under tests/.
find_package(GTest REQUIRED)
include(GoogleTest)

# qm_add_test_folder(NAME <exe> DIR <folder> LIBS <libs...> [GUI])
# Builds every *Test.cpp of a folder into one GoogleTest program and registers its
# tests with CTest. GUI programs are labelled `gui` and run under Xvfb by scripts/test.
function(qm_add_test_folder)
  cmake_parse_arguments(T "GUI" "NAME;DIR" "LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${T_DIR}/*Test.cpp ${T_DIR}/*Support.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${T_NAME} ${_sources})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE QM_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
                                               QM_BUILD_DIR="${PROJECT_BINARY_DIR}")
  if(T_GUI)
    gtest_discover_tests(${T_NAME} PROPERTIES LABELS gui DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${T_NAME} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
