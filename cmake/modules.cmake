# Each layer is split into small static libraries, one per folder, so that a change in one subsystem only
# rebuilds and relinks what depends on it. The layer's own target (hardpoint_engine, ...) bundles them.

# hp_module(<target> <folder> [DEPS targets...])
function(hp_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    # A folder that holds only headers so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# hp_tests(<name> <folder> [DEPS targets...]): one GoogleTest executable from every .cpp in the folder.
function(hp_tests name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE HARDPOINT_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  # One ctest entry per program: suites share expensive set-up (the synthesised sounds) within a process,
  # and GoogleTest's own summary names every case.
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "HARDPOINT_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
    TIMEOUT 1200)
endfunction()
