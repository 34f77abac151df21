# The fuzz build itself (configured by Fuzz.cmake with clang and MERGEKEEP_FUZZ_BUILD): one
# libFuzzer program per tests/fuzz/*Fuzz.cpp, which this build compiles, with the libraries
# it links, with fuzzer coverage and the address and undefined-behaviour sanitizers. A harness
# links the engine and game libraries; one that includes an app/ header links the program's
# app library as well, so the data readers' harnesses need not compile the whole program.
file(GLOB MERGEKEEP_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
add_custom_target(fuzz_harnesses)
foreach(src ${MERGEKEEP_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
  file(STRINGS ${src} app_includes REGEX "^#include \"app/")
  if(app_includes)
    target_link_libraries(${name} PRIVATE mergekeep_app)
  else()
    target_link_libraries(${name} PRIVATE mergekeep_game)
  endif()
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_harnesses ${name})
endforeach()
