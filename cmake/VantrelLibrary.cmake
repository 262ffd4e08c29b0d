# vantrel_library(<target>
#     [SHARED] [QT]
#     [DEPS <targets...>]          public link dependencies
#     [PRIVATE_DEPS <targets...>]  private link dependencies
#     [TEST_DEPS <targets...>]     extra dependencies of the test program
#     [BENCH_DEPS <targets...>])   extra dependencies of the benchmark program
#
# The calling folder holds include/ (public headers, path mirrors the namespace),
# src/ (sources and private headers), tests/ (one GoogleTest program) and bench/
# (one Google Benchmark program). Tests and benchmarks are found by file globs.
# A QT library's test program gets its main from QtTestMain (shared/testing/QtTestMain).
# A SHARED library hides every symbol its headers do not mark for export.
include(GenerateExportHeader)

function(vantrel_library target)
  cmake_parse_arguments(ARG "SHARED;QT" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;BENCH_DEPS" ${ARGN})

  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.c)
  file(GLOB_RECURSE _headers CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h ${CMAKE_CURRENT_SOURCE_DIR}/include/*.hpp)

  if(_sources)
    if(ARG_SHARED)
      add_library(${target} SHARED ${_sources} ${_headers})
    else()
      add_library(${target} STATIC ${_sources} ${_headers})
    endif()
    set(_scope PUBLIC)
  else()
    add_library(${target} INTERFACE ${_headers})
    set(_scope INTERFACE)
  endif()
  target_include_directories(${target} ${_scope} ${CMAKE_CURRENT_SOURCE_DIR}/include)
  # A shared library exports only what its headers mark with <TARGET>_EXPORT, from the
  # generated header "<target>Export.h".
  if(_sources AND ARG_SHARED)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    generate_export_header(${target} EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/export/${target}Export.h)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/export)
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src AND _sources)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
  if(ARG_DEPS)
    target_link_libraries(${target} ${_scope} ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()

  if(VANTREL_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(_tests)
      add_executable(${target}_tests ${_tests})
      # Qt libraries' tests run inside an application object: their main comes from QtTestMain.
      if(ARG_QT)
        set(_test_main QtTestMain)
      else()
        set(_test_main GTest::gtest_main)
      endif()
      target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest ${_test_main})
      target_include_directories(${target}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src)
        target_include_directories(${target}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
      endif()
      if(ARG_QT)
        set_target_properties(${target}_tests PROPERTIES AUTOMOC ON)
      endif()
      # "<target>." starts every test's name, so CTest can pick one library's tests (ctest -R '^<target>\.').
      gtest_discover_tests(${target}_tests
        TEST_PREFIX "${target}."
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "VANTREL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endif()
  endif()

  if(VANTREL_BUILD_BENCHMARKS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench)
    file(GLOB_RECURSE _benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
    if(_benches)
      add_executable(${target}_bench ${_benches})
      target_link_libraries(${target}_bench PRIVATE ${target} ${ARG_BENCH_DEPS} benchmark::benchmark benchmark::benchmark_main)
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src)
        target_include_directories(${target}_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
      endif()
      # Benchmarks may measure on the tests' fixtures.
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        target_include_directories(${target}_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      endif()
    endif()
  endif()
endfunction()
