# One static library per area of src/, one test executable per area of tests/.
# Sources are picked up by glob so that adding a file needs no edit here.

# Areas from the bottom layer up; an area never includes a header of a higher one.
set(OSTREL_AREAS
  gfx platform
  mvvm app
  geometry
  model style text fonts
  render settings storage
  formats undo commands export
  editing
  core
  cloud assets ai
  ui)


# In a unity batch each source is included into one file, and GCC then reads the types of its anonymous
# namespace as if they were declared in a header (-Wsubobject-linkage): not a fault there.
set(OSTREL_WARNINGS -Wall -Wextra -Wno-subobject-linkage)

# Unity batches keep a build from scratch short on small machines; names in anonymous namespaces must
# therefore be unique within an area.
option(OSTREL_UNITY_BUILD "Compile each area in batches of sources" ON)
set(OSTREL_UNITY_BATCH 8 CACHE STRING "Sources per unity batch (a very large value checks that no two sources of an area clash)")

# ostrel_area(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds src/<name>/**/*.cpp into the static library ostrel_<name>.
function(ostrel_area name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  set(target ostrel_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${OSTREL_WARNINGS})
    target_link_libraries(${target} PUBLIC ${A_DEPS} Threads::Threads PRIVATE ${A_PRIVATE_DEPS})
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/StdPch.h)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${OSTREL_UNITY_BUILD}
                          UNITY_BUILD_BATCH_SIZE ${OSTREL_UNITY_BATCH})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${A_DEPS} Threads::Threads)
  endif()
  add_library(Ostrel::${name} ALIAS ${target})
endfunction()

# ostrel_tests(<area> [DEPS <targets>...])
# Builds tests/<area>/**/*.cpp into test_<area> and registers it with ctest.
function(ostrel_tests area)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target test_${area})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${target} PRIVATE ${OSTREL_WARNINGS})
  target_link_libraries(${target} PRIVATE Ostrel::${area} ${A_DEPS} GTest::gtest GTest::gmock ostrel_test_support)
  target_compile_definitions(${target} PRIVATE OSTREL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestPch.h)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${OSTREL_UNITY_BUILD}
                        UNITY_BUILD_BATCH_SIZE ${OSTREL_UNITY_BATCH})
  add_test(NAME ${area} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${area} PROPERTIES TIMEOUT 600)
  if(OSTREL_SANITIZER_ENV)
    set_tests_properties(${area} PROPERTIES ENVIRONMENT "${OSTREL_SANITIZER_ENV}")
  endif()
endfunction()
