# The .cpp (or .h) files of a folder and of its sub-folders, except those of
# sub-folders with a CMakeLists.txt of their own (targets of their own).
function(vaskor_folder_files out dir pattern)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/${pattern})
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER all EXCLUDE REGEX "^${sub}/")
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# vaskor_test_code(<target>)
# Test code itself is compiled at -O1 in the optimised build types: it runs
# once per test, and the libraries it drives keep their full optimisation;
# its build time is dominated by code generation, which -O1 shortens a lot.
function(vaskor_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
endfunction()

# Precompiled headers (VASKOR_PCH, on by default): the standard library
# headers, the JSON library and the engine's widest headers, which nearly
# every source reads, are parsed once per tree instead of once per source;
# the tests' set adds the test framework and the engine fixture. Each set is
# built once, by a target of its own, and reused by every target of its
# kind. Names are given in <> form so that the generated header reads the
# same in every checkout (ccache then shares the result between them).
option(VASKOR_PCH "Precompile the common heavy headers" ON)
set(VASKOR_PCH_HEADERS
    <algorithm> <atomic> <cmath> <cstdint> <functional> <map> <memory> <mutex> <optional> <span> <string>
    <string_view> <unordered_map> <utility> <vector>
    <nlohmann/json.hpp>
    <engine/Assets.h> <engine/Component.h> <engine/Console.h> <engine/GameObject.h> <engine/Math.h>
    <engine/Object.h> <engine/Transform.h>)
set(VASKOR_TEST_PCH_HEADERS ${VASKOR_PCH_HEADERS} <filesystem> <fstream> <gtest/gtest.h> <support/EngineFixture.h>)

if(VASKOR_PCH)
  # clang writes no time stamp into the PCH, so that ccache can reuse it.
  set(_vaskor_pch_options -Wall -Wextra -Wno-unused-parameter)
  set(_vaskor_pch_create $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
  add_library(vaskor_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_include_directories(vaskor_pch PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(vaskor_pch PRIVATE ${_vaskor_pch_options} ${_vaskor_pch_create})
  target_precompile_headers(vaskor_pch PRIVATE ${VASKOR_PCH_HEADERS})
  if(VASKOR_TESTS AND TARGET GTest::gtest)
    add_library(vaskor_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    target_include_directories(vaskor_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(vaskor_test_pch PRIVATE ${_vaskor_pch_create})
    # The framework's own definitions (GTEST_HAS_PTHREAD) shape its headers.
    target_link_libraries(vaskor_test_pch PRIVATE GTest::gtest)
    vaskor_test_code(vaskor_test_pch)
    target_precompile_headers(vaskor_test_pch PRIVATE ${VASKOR_TEST_PCH_HEADERS})
  endif()
endif()

# vaskor_use_pch(<target> [TEST])
# The target's sources start from the shared precompiled headers (the
# tests' set with TEST). Its compile options must be those of the set's own
# target: the libraries' warnings, or the test code's level for tests.
function(vaskor_use_pch target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if(NOT VASKOR_PCH)
    return()
  endif()
  if(ARG_TEST)
    if(TARGET vaskor_test_pch)
      target_precompile_headers(${target} REUSE_FROM vaskor_test_pch)
    endif()
  else()
    target_precompile_headers(${target} REUSE_FROM vaskor_pch)
  endif()
endfunction()

# Unity batches (VASKOR_UNITY, on by default): the .cpp files of each test
# executable, and in the checking trees (the sanitizer, ThreadSanitizer and
# fuzz trees) of each library too, are compiled a batch at a time, each batch one
# translation unit that includes its files in path order, so the headers
# the files of one target share are parsed, and the inline and template code
# they use generated, once per batch instead of once per file. A batch holds
# VASKOR_UNITY_BATCH files (by count, so that editing a file never moves the
# others between batches; only adding or removing files of the target does).
# Each batch file includes its sources by paths relative to itself, so it
# reads the same in every checkout and ccache shares it between them.
# Files of one batch share one scope: two same-named helpers in the anonymous
# namespaces of two files of a target can meet. Name such a helper after its
# file's subject, or keep the file out of the batches:
#   set_source_files_properties(File.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Files with compile definitions or options of their own stay out too.
# In the release trees libraries compile file by file: batched, the code the
# client runs came out slower (a recycling list's scroll event about 12% in a
# Release tree), as the compiler weighs its inlining over the whole batch.
option(VASKOR_UNITY "Compile the sources of each target in batches" ON)
set(VASKOR_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")

# vaskor_unity(<target>)
# Puts the target's sources into batches once its folder's CMakeLists.txt
# has been read (so that the source properties set after the target count).
function(vaskor_unity target)
  if(VASKOR_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _vaskor_unity_batches [[${target}]])")
  endif()
endfunction()

function(_vaskor_unity_write target index files)
  list(LENGTH files count)
  if(count LESS 2)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/unity)
  set(text "// Generated by cmake/VaskorTargets.cmake: one unity batch of ${target}.\n")
  foreach(file ${files})
    file(RELATIVE_PATH rel ${dir} ${file})
    string(APPEND text "#include \"${rel}\"\n")
  endforeach()
  set(out ${dir}/${target}_${index}.cpp)
  file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
  set_source_files_properties(${files} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${out})
endfunction()

function(_vaskor_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(files)
  foreach(src ${sources})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${source_dir})
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(defs ${src} COMPILE_DEFINITIONS)
    get_source_file_property(opts ${src} COMPILE_OPTIONS)
    if(NOT skip AND NOT defs AND NOT opts)
      list(APPEND files ${src})
    endif()
  endforeach()
  list(SORT files)
  set(batch)
  set(index 0)
  foreach(file ${files})
    list(APPEND batch ${file})
    list(LENGTH batch count)
    if(count GREATER_EQUAL VASKOR_UNITY_BATCH)
      _vaskor_unity_write(${target} ${index} "${batch}")
      math(EXPR index "${index} + 1")
      set(batch)
    endif()
  endforeach()
  _vaskor_unity_write(${target} ${index} "${batch}")
endfunction()

# vaskor_library(<target> DIR <folder> [DEPS ...])
# One library per folder. Sources are the folder's .cpp files, those of its
# plain sub-folders included (sub-folders with a CMakeLists.txt are targets of
# their own), so adding a class needs no change here.
function(vaskor_library target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  vaskor_folder_files(sources ${ARG_DIR} "*.cpp")
  vaskor_folder_files(headers ${ARG_DIR} "*.h")
  if(NOT sources)
    # A folder with headers only so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  vaskor_use_pch(${target})
  if(VASKOR_SANITIZE OR VASKOR_TSAN OR VASKOR_FUZZ)
    vaskor_unity(${target})
  endif()
endfunction()

# vaskor_tests(<area> DIR <folder> DEPS ...)
# One GoogleTest executable per test folder (plain sub-folders included).
function(vaskor_tests area)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  vaskor_folder_files(sources ${ARG_DIR} "*.cpp")
  if(NOT sources)
    return()
  endif()
  set(exe test_${area})
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} vaskor_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  vaskor_test_code(${exe})
  vaskor_use_pch(${exe} TEST)
  vaskor_unity(${exe})
  include(GoogleTest)
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()

# Adds every direct sub-folder of the current source folder that has a
# CMakeLists.txt (the targets of one layer, or the layers themselves).
macro(vaskor_subdirectories)
  file(GLOB _vaskor_lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(_vaskor_list ${_vaskor_lists})
    get_filename_component(_vaskor_dir ${_vaskor_list} DIRECTORY)
    add_subdirectory(${_vaskor_dir})
  endforeach()
endmacro()
