# The fuzz build itself (configured by Fuzz.cmake with clang and MERGEKEEP_FUZZ_BUILD): one
# libFuzzer program per tests/fuzz/*Fuzz.cpp, linked with the engine and the game's data
# libraries, which this build compiles with fuzzer coverage and the address and
# undefined-behaviour sanitizers. A harness that needs sources outside those libraries names
# them, relative to the repository, on one comment line of its own:
#     // fuzz-sources: src/app/ScriptParser.cpp
file(GLOB MERGEKEEP_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
add_custom_target(fuzz_harnesses)
foreach(src ${MERGEKEEP_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  file(STRINGS ${src} extra_line REGEX "^// fuzz-sources:")
  set(extra_sources "")
  if(extra_line)
    string(REGEX REPLACE "^// fuzz-sources:[ ]*" "" extra_line "${extra_line}")
    separate_arguments(extra_line)
    foreach(extra ${extra_line})
      list(APPEND extra_sources ${CMAKE_SOURCE_DIR}/${extra})
    endforeach()
  endif()
  add_executable(${name} ${src} ${extra_sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
  target_link_libraries(${name} PRIVATE mergekeep_game)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_harnesses ${name})
endforeach()
