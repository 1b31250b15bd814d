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
  target_compile_definitions(${exe} PRIVATE VASKOR_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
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
