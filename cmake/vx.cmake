set(VX_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Build speed. With VX_UNITY, every library, package and test binary compiles its sources in batches: a
# unity (jumbo) build, one compiler run for up to VX_UNITY_LOTE sources of up to VX_UNITY_BYTES bytes together, so
# that the common headers are parsed and their templates compiled once per batch instead of once per
# file; the byte limit keeps the rebuild of a batch after a one-file change short. Sources of one batch
# share one translation unit, so two sources that declare the same name at file level (in an anonymous
# namespace, static, a macro, a using-declaration) never go in one batch: each source's names are read
# from the lines that start at the first column (see modules/README.md, "Unity builds"). Nor do two
# sources whose file-level using-directives differ ("using namespace X;" of one source would reach the
# next source of the batch: an ambiguous or, worse, a different overload). A source that
# cannot share a batch at all sets SKIP_UNITY_BUILD_INCLUSION.
# Off by default until a whole cold build and test run has gone through with it; note that a batch
# includes its sources by absolute path, so the compiler cache of one checkout does not serve another.
option(VX_UNITY "Compile the sources of each library, package and test binary in batches (unity build)" OFF)
set(VX_UNITY_LOTE 8 CACHE STRING "Most sources per unity batch")
set(VX_UNITY_BYTES 40000 CACHE STRING "Most bytes of source per unity batch (a larger source goes alone)")
# Precompiled headers (cmake/pch/: the standard library, the platform's headers, GoogleTest). Off by
# default: on top of the unity batches they cost more than they save (a 140 MB header loaded by every
# batch), and a precompiled header holds the checkout's paths, so the compiler cache of one checkout
# no longer serves another.
option(VX_PCH "Precompiled headers for the common headers" OFF)
# The test sources (not the code they test) can be compiled with less optimization (-O1): they are
# mostly long functions of assertions, run once. Empty: the build type's.
set(VX_TESTES_OTIMIZACAO "" CACHE STRING "Optimization of the test sources (empty: the build type's)")

# vx_acelera(<target> [TESTE]): unity batches and precompiled headers for <target>; TESTE for a test
# binary (GoogleTest in the precompiled header, VX_TESTES_OTIMIZACAO).
function(vx_acelera target)
  cmake_parse_arguments(A "TESTE" "" "" ${ARGN})
  if(A_TESTE)
    set(pch ${VX_CMAKE_DIR}/pch/teste.h)
    if(VX_TESTES_OTIMIZACAO)
      target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:${VX_TESTES_OTIMIZACAO}>")
    endif()
  else()
    set(pch ${VX_CMAKE_DIR}/pch/biblioteca.h)
  endif()
  if(VX_PCH)
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${pch}>")
  endif()
  if(VX_UNITY)
    # GCC warns of a class whose base is in an anonymous namespace of an included file, as each
    # source of a batch is: a test fixture is.
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # The batches are made when the folder's CMakeLists.txt is done, so that sources added to the
    # target after this call (target_sources) are batched too.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _vx_lotes [[${target}]])")
  endif()
endfunction()

# Names that the source <arquivo> declares at file level: the names of the definitions and
# declarations that start a line (helpers of an anonymous namespace, statics, types, constants,
# macros). Member definitions (Classe::Metodo) and macro calls in capitals (TEST_F) are left out.
# <saida_usos>: the namespaces of its file-level using-directives, sorted, joined by commas.
function(_vx_nomes_fonte arquivo saida saida_usos)
  set(nomes)
  set(usos)
  file(STRINGS ${arquivo} linhas REGEX "^[][A-Za-z_#]" ENCODING UTF-8)
  foreach(l IN LISTS linhas)
    if(l MATCHES "^using namespace[ \t]+([^;]*);")
      string(STRIP "${CMAKE_MATCH_1}" uso)
      list(APPEND usos "${uso}")
      continue()
    elseif(l MATCHES "^(namespace|template|extern|#include|#if|#endif|#else|#elif|#undef|#pragma|return|public|private|protected|static_assert)[^A-Za-z0-9_]")
      continue()
    elseif(l MATCHES "^#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND nomes "${CMAKE_MATCH_1}")
    elseif(l MATCHES "^(enum class|enum struct|struct|class|union|enum)[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND nomes "${CMAKE_MATCH_2}")
    elseif(l MATCHES "^using[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=")
      list(APPEND nomes "${CMAKE_MATCH_1}")
    elseif(l MATCHES "^using[ \t]+[A-Za-z0-9_:]*::([A-Za-z_][A-Za-z0-9_]*)[ \t]*;")
      # A name brought in (using Funcoes::Descricao;) meets a name of that spelling declared by
      # another source, which would hide it, but not the same using in another source.
      list(APPEND nomes "@${CMAKE_MATCH_1}")
    elseif(l MATCHES "^[A-Z][A-Z0-9_]*[ \t]*\\(")
      continue()
    elseif(l MATCHES "^([^=(;{]*[^A-Za-z0-9_:~])?([A-Za-z_][A-Za-z0-9_]*)[ \t]*(\\(|\\[|=|;|{)")
      # Three capitals or more are SQL or text at the start of a line of a long literal, not a name.
      set(nome "${CMAKE_MATCH_2}")
      if(NOT nome MATCHES "^[A-Z][A-Z0-9_][A-Z0-9_]+$")
        list(APPEND nomes "${nome}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES nomes)
  list(REMOVE_DUPLICATES usos)
  list(SORT usos)
  string(REPLACE ";" "," usos "${usos}")
  set(${saida} "${nomes}" PARENT_SCOPE)
  set(${saida_usos} "${usos}" PARENT_SCOPE)
endfunction()

# Puts the sources of <target> in batches (UNITY_GROUP) of up to VX_UNITY_LOTE sources and
# VX_UNITY_BYTES bytes whose file-level names do not meet and whose using-directives are the same, each
# source in the first batch it fits. A source already batched by another target of the folder (a
# package's source built into its tests too) keeps that target's batch, whose members were checked
# together.
function(_vx_lotes target)
  get_target_property(fontes ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(n 0)
  foreach(f IN LISTS fontes)
    if(NOT f MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(f "${f}" ABSOLUTE BASE_DIR "${dir}")
    get_source_file_property(grupo "${f}" UNITY_GROUP)
    get_source_file_property(gerado "${f}" GENERATED)
    get_source_file_property(fora "${f}" SKIP_UNITY_BUILD_INCLUSION)
    if(grupo OR gerado OR fora OR NOT EXISTS "${f}")
      continue()
    endif()
    _vx_nomes_fonte("${f}" nomes usos)
    file(SIZE "${f}" tamanho)
    set(escolhido -1)
    if(n GREATER 0)
      math(EXPR ultimo "${n} - 1")
      foreach(i RANGE ${ultimo})
        math(EXPR juntos "${bytes_${i}} + ${tamanho}")
        if(conta_${i} GREATER_EQUAL VX_UNITY_LOTE OR juntos GREATER VX_UNITY_BYTES
           OR NOT "${usos_${i}}" STREQUAL "${usos}")
          continue()
        endif()
        set(encontro FALSE)
        foreach(nome IN LISTS nomes)
          if(nome MATCHES "^@(.*)")
            set(declarado "${CMAKE_MATCH_1}")
            if(declarado IN_LIST nomes_${i})
              set(encontro TRUE)
            endif()
          else()
            set(trazido "@${nome}")
            if(nome IN_LIST nomes_${i} OR trazido IN_LIST nomes_${i})
              set(encontro TRUE)
            endif()
          endif()
          if(encontro)
            break()
          endif()
        endforeach()
        if(NOT encontro)
          set(escolhido ${i})
          break()
        endif()
      endforeach()
    endif()
    if(escolhido EQUAL -1)
      set(escolhido ${n})
      set(conta_${n} 0)
      set(bytes_${n} 0)
      set(nomes_${n})
      set(usos_${n} "${usos}")
      math(EXPR n "${n} + 1")
    endif()
    math(EXPR conta_${escolhido} "${conta_${escolhido}} + 1")
    math(EXPR bytes_${escolhido} "${bytes_${escolhido}} + ${tamanho}")
    list(APPEND nomes_${escolhido} ${nomes})
    set_source_files_properties("${f}" PROPERTIES UNITY_GROUP "${target}_${escolhido}")
  endforeach()
endfunction()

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
  vx_acelera(${name} TESTE)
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
  vx_acelera(${name})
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
