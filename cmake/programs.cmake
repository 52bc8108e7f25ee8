# Each program linked with its runtime: a loop starts thousands of them, and a start that loads
# and relocates no shared library costs little more than the process itself. The sanitizers need
# the shared C library, so a sanitizer build links only the C++ runtime in.
if(SANITIZE)
  set(PROGRAM_LINK_OPTIONS -static-libstdc++ -static-libgcc)
else()
  set(PROGRAM_LINK_OPTIONS -static -static-libstdc++ -static-libgcc)
endif()

# add_program(<name> <source> <libraries...>): one deliverable, built into bin/ and installed.
function(add_program name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE ${PROGRAM_LINK_OPTIONS})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# add_standin(<name> <source> <libraries...>): a stand-in for an outside program, built into bin/
# beside the programs for the tests and the demo, never installed.
function(add_standin name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE ${PROGRAM_LINK_OPTIONS})
endfunction()

# add_unit_tests(<name> SOURCES <sources...> LIBS <libraries...>): a GoogleTest binary registered
# with CTest. Without BUILD_TESTING the target is only declared (never built), so that what
# refers to it still configures.
function(add_unit_tests name)
  cmake_parse_arguments(UT "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT BUILD_TESTING)
    add_executable(${name} EXCLUDE_FROM_ALL ${UT_SOURCES})
    return()
  endif()
  add_executable(${name} ${UT_SOURCES})
  target_link_libraries(${name} PRIVATE ${UT_LIBS} GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/unit)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
