# The first battle's guide skipped, and the game started again. Included by the test list,
# it adds the run; run with -P (the test), it plays stage 1:1 from a fresh data folder, taps
# the guide's Skip (tests/e2e/guide_skip.mkscript), then starts the game again on the same
# folder, where the guide must not show (tests/e2e/guide_restart.mkscript):
#   cmake -DPROGRAM=<mergekeep> -DSOURCE_DIR=<repo> -DWORK=<folder> -P Guide.cmake
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME e2e_guide_skip_restart
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWORK=${CMAKE_BINARY_DIR}/e2e_guide -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(run skip restart)
  set(args --headless --seed 1 --stage 1:1 --data-dir "${WORK}/data"
    --script "${SOURCE_DIR}/tests/e2e/guide_${run}.mkscript")
  execute_process(COMMAND "${PROGRAM}" ${args} WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "mergekeep ${args} exited with ${code}\n${out}\n${err}")
  endif()
endforeach()
