# Configures the program without SDL, builds it and runs it headless: a machine without SDL
# must still get a program that plays scripts and writes dumps.
# Inputs: SOURCE_DIR, WORK (a build folder of its own), GENERATOR.
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=Debug -DMERGEKEEP_SDL=OFF -DMERGEKEEP_BENCH=OFF
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring without SDL failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target mergekeep -j 4
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building without SDL failed")
endif()
execute_process(
  COMMAND ${WORK}/mergekeep --headless --frames 30 --data-dir ${WORK}/data
  RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the headless-only program failed (${ran}): ${err}")
endif()
file(GLOB sdl_objects ${WORK}/CMakeFiles/mergekeep_sdl.dir)
if(sdl_objects)
  message(FATAL_ERROR "the headless-only build still built the SDL library")
endif()
