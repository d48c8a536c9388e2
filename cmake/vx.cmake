set(VX_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
# vx_test(<name> [SHARDS <n>] <libs...>): one test binary per library, built from <dir>/tests/*.cpp.
function(vx_test name)
  if(NOT VX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "SHARDS" "" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  if(T_SHARDS)
    vx_add_test(${name} SHARDS ${T_SHARDS})
  else()
    vx_add_test(${name})
  endif()
endfunction()

# vx_add_test(<binary> [SHARDS <n>]): registers a test binary with ctest as n shards (gtest's
# GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX), <binary>/0 ... <binary>/<n-1>, so that ctest -j runs them
# side by side. The default is VX_TEST_SHARDS (4). Every test makes its own databases and folders;
# each shard also gets its own per-user folder (VX_USER_DIR) and temporary folder (TMPDIR, TEST_TMPDIR),
# so that shards running at once never share a file.
set(VX_TEST_SHARDS 4 CACHE STRING "Default number of ctest shards per test binary")
function(vx_add_test name)
  cmake_parse_arguments(T "" "SHARDS" "" ${ARGN})
  set(n ${VX_TEST_SHARDS})
  if(T_SHARDS)
    set(n ${T_SHARDS})
  endif()
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    set(pasta ${CMAKE_BINARY_DIR}/Testing/shards/${name}-${i})
    file(MAKE_DIRECTORY ${pasta}/tmp)
    add_test(NAME ${name}/${i} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}/${i} PROPERTIES TIMEOUT 1500
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${n};GTEST_SHARD_INDEX=${i};VX_USER_DIR=${pasta}/usuario;TMPDIR=${pasta}/tmp;TEST_TMPDIR=${pasta}/tmp/")
  endforeach()
endfunction()

# vx_sources(<var>): the library's sources, src/**/*.cpp.
macro(vx_sources var)
  file(GLOB_RECURSE ${var} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
endmacro()

# vx_embed_text(<out> <in> <function>): generates <out>, a source whose function
# vx_datacore::<function>() gives the text of the file <in>.
function(vx_embed_text out in nome)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DIN=${in} -DNOME=${nome} -P ${VX_CMAKE_DIR}/embed_text.cmake
    DEPENDS ${in} ${VX_CMAKE_DIR}/embed_text.cmake
    COMMENT "Embedding ${in}" VERBATIM)
endfunction()

# vx_embed_files(<out> <package> <test 0|1> <files...>): generates <out>, a source that registers the
# layouts and data files with the loader while the library holding it is loaded.
function(vx_embed_files gen name teste)
  string(REPLACE ";" "|" arquivos "${ARGN}")
  add_custom_command(OUTPUT ${gen}
    COMMAND ${CMAKE_COMMAND} -DOUT=${gen} -DPACOTE=${name} -DTESTE=${teste} "-DARQUIVOS=${arquivos}"
            -P ${VX_CMAKE_DIR}/embed_package.cmake
    DEPENDS ${ARGN} ${VX_CMAKE_DIR}/embed_package.cmake
    COMMENT "Embedding the layouts and data files of ${name}" VERBATIM)
endfunction()

# vx_package(<name> [TEST]): the module package of the current folder (modules/<name>/, see
# modules/README.md): a plug-in shared library from src/**/*.cpp with the layouts src/**/*.form and the
# data files data/*.data compiled in; report templates reports/*.prt copied to the report folder
# (bin/layout); tests/*.cpp as the package's test binary <name in lower case>_tests. A TEST package is
# built only with the tests and is never installed for users.
function(vx_package name)
  cmake_parse_arguments(PKG "TEST" "" "" ${ARGN})
  if(PKG_TEST AND NOT VX_BUILD_TESTS)
    return()
  endif()
  vx_sources(srcs)
  file(GLOB_RECURSE forms CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.form)
  file(GLOB datas CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/*.data)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${name}_arquivos.cpp)
  set(teste 0)
  if(PKG_TEST)
    set(teste 1)
  endif()
  vx_embed_files(${gen} ${name} ${teste} ${forms} ${datas})
  add_library(${name} SHARED ${srcs} ${gen})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE modCommon modDataCore modFoundation vxplatform)
  file(GLOB reports CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/reports/*.prt)
  if(reports)
    # One rule per template, so that editing a template alone refreshes its copy.
    set(copias)
    foreach(r ${reports})
      get_filename_component(arq ${r} NAME)
      set(dest ${CMAKE_BINARY_DIR}/bin/layout/${arq})
      add_custom_command(OUTPUT ${dest}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin/layout
        COMMAND ${CMAKE_COMMAND} -E copy ${r} ${dest}
        DEPENDS ${r} VERBATIM)
      list(APPEND copias ${dest})
    endforeach()
    add_custom_target(${name}_layout DEPENDS ${copias})
    add_dependencies(${name} ${name}_layout)
  endif()
  set_property(GLOBAL APPEND PROPERTY VX_PACKAGES ${name})
  set_property(TARGET ${name} PROPERTY VX_PACOTE_TESTE ${PKG_TEST})
  string(TOLOWER ${name} lower)
  # The tests load the package by name, as the system does; they do not link it.
  vx_test(${lower}_tests vxtestmodulo)
  if(TARGET ${lower}_tests)
    add_dependencies(${lower}_tests ${name})
  endif()
endfunction()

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
