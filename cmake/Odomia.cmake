# Project-wide helpers for the subsystem folders.

function(odomia_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# odomia_add_tests(<name> SOURCES <files...> [LIBS <targets...>])
# One GoogleTest executable per folder, run by CTest under the offscreen
# platform on a 1280 x 1024 screen (the smallest the windows are laid out
# for); the shared test main gives each process fresh per-user folders.
function(odomia_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} odomia_testmain)
  odomia_warnings(${name})
  add_dependencies(${name} resources)
  set(offscreen "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/platform/testing/ecran.json")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${offscreen}")
  # The whole executable once more as one process, in a shuffled order: a
  # test that leaves state behind or leans on an earlier one fails here even
  # though it passes alone. The seed is printed to replay a failure
  # (--gtest_shuffle --gtest_random_seed=N). This pass runs in a French
  # locale with "Arial" given as a wider face, the single tests in the
  # caller's (./test.sh: C.UTF-8) with the machine's fonts.
  add_test(NAME ${name}.whole_process COMMAND ${name} --gtest_shuffle)
  set_tests_properties(${name}.whole_process PROPERTIES ENVIRONMENT
    "${offscreen};LC_ALL=;LANG=fr_FR.UTF-8;FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/platform/testing/arial-en-dejavu.conf")
endfunction()

# A subsystem folder's tests: every *_test.cpp of its tests/ folder in one
# executable named after the folder, linked with the program's library.
function(odomia_add_folder_tests folder)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*_test.h)
  odomia_add_tests(${folder}_tests SOURCES ${test_sources} LIBS odomia ${ARGN})
endfunction()

# odomia_file_version(<target>): embeds the project version in the binary as
# the ELF note that the common library's version query reads.
function(odomia_file_version target)
  set(ODOMIA_VERSION_PATCH 0)
  set(ODOMIA_VERSION_TWEAK 0)
  if(NOT "${PROJECT_VERSION_PATCH}" STREQUAL "")
    set(ODOMIA_VERSION_PATCH ${PROJECT_VERSION_PATCH})
  endif()
  if(NOT "${PROJECT_VERSION_TWEAK}" STREQUAL "")
    set(ODOMIA_VERSION_TWEAK ${PROJECT_VERSION_TWEAK})
  endif()
  set(generated ${CMAKE_BINARY_DIR}/generated/FileVersion.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/FileVersion.cpp.in ${generated} @ONLY)
  target_sources(${target} PRIVATE ${generated})
endfunction()
