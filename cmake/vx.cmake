# vx_test(<name> <libs...>): one test binary per library, built from <dir>/tests/*.cpp.
function(vx_test name)
  if(NOT VX_BUILD_TESTS)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 1500)
endfunction()

# vx_sources(<var>): the library's sources, src/**/*.cpp.
macro(vx_sources var)
  file(GLOB_RECURSE ${var} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
endmacro()

# vx_pacote_teste(<target> <package> <sources...>): a test-only stand-in of a module package that
# modCommon opens by name, built as <package> into the tests' own folder bin/pacotes-teste (never
# beside the real packages) before common_tests.
function(vx_pacote_teste target pacote)
  if(NOT VX_BUILD_TESTS)
    return()
  endif()
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${pacote}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/pacotes-teste
    BUILD_RPATH "$ORIGIN/..")
  target_link_libraries(${target} PRIVATE modCommon modDataCore modFoundation vxplatform)
  if(TARGET common_tests)
    add_dependencies(common_tests ${target})
  endif()
endfunction()
