# vorla_library(<name> [DEPS <targets...>] [EXCLUDE <files...>])
# The library of the calling folder: every .cpp file in it (not in sub-folders) but the excluded ones.
# Headers are included by their path from the repository root, e.g. "kit/graphics/graphics.h".
function(vorla_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# vorla_test(<folder> [DEPS <targets...>])
# One GoogleTest binary test_<folder> from tests/<folder>/*.cpp; each test case is its own CTest test,
# but for the disabled ones (DISABLED_...), which only named targets run (the writers of goldens).
# Tests find the run folder and the sources through VORLA_RUN_DIR and VORLA_SOURCE_DIR.
function(vorla_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" name "test_${folder}")
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE
    VORLA_RUN_DIR="${VORLA_RUN_DIR}"
    VORLA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VORLA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-*DISABLED_*"
    PROPERTIES LABELS "${folder}")
endfunction()
