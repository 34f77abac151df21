# Fuzzing in the sanitizer build (MERGEKEEP_FUZZ, on in the asan preset): the harnesses under
# tests/fuzz/ are built by a nested build of this project with clang (libFuzzer comes with
# Debian's clang, see scripts/setup-deps) and each runs for a short time as a CTest, starting
# from its seed corpus tests/fuzz/corpus/<Name>/. scripts/fuzz runs them longer.
option(MERGEKEEP_FUZZ "Build the libFuzzer harnesses with clang and run each briefly as a test" OFF)
set(MERGEKEEP_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz harness runs as a test")
if(NOT MERGEKEEP_FUZZ)
  return()
endif()

find_program(MERGEKEEP_CLANGXX NAMES clang++ clang++-14 REQUIRED)
include(ExternalProject)
set(MERGEKEEP_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(mergekeep_fuzz
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${MERGEKEEP_FUZZ_DIR}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${MERGEKEEP_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DMERGEKEEP_FUZZ_BUILD=ON -DMERGEKEEP_BENCH=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${MERGEKEEP_FUZZ_DIR} --target fuzz_harnesses
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

file(GLOB MERGEKEEP_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
foreach(src ${MERGEKEEP_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_test(NAME fuzz_${name}
    COMMAND ${CMAKE_COMMAND} -DHARNESS=${MERGEKEEP_FUZZ_DIR}/${name}
      -DSEEDS=${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name}
      -DWORK=${MERGEKEEP_FUZZ_DIR}/corpus/${name} -DSECONDS=${MERGEKEEP_FUZZ_SECONDS}
      -P ${CMAKE_SOURCE_DIR}/tests/fuzz/RunFuzz.cmake)
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
endforeach()
