# Runs of the program itself, driven by scripts under tests/e2e/.
add_test(NAME e2e_demo_script
  COMMAND mergekeep --headless --scene 10 --script ${CMAKE_SOURCE_DIR}/tests/e2e/demo.mkscript --seed 1
    --data-dir ${CMAKE_BINARY_DIR}/e2e_demo_data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
add_test(NAME e2e_help COMMAND mergekeep --help)
# A bad option must fail the run (with exit code 2, checked by the app tests).
add_test(NAME e2e_bad_option COMMAND mergekeep --headless --frames many)
set_tests_properties(e2e_bad_option PROPERTIES WILL_FAIL TRUE)
# The game itself, from the pre-loader, for two seconds of frames in a fresh data folder.
add_test(NAME e2e_headless_frames
  COMMAND mergekeep --headless --frames 120 --data-dir ${CMAKE_BINARY_DIR}/e2e_frames_data)
# The pre-loader from a fresh data folder (lobby after 2 s, progress stored), and a start-up
# stopped by a malformed tower table; the driver reads the store with the sqlite3 command.
find_program(MERGEKEEP_SQLITE3 sqlite3)
foreach(mode fresh bad_table)
  add_test(NAME e2e_preloader_${mode}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSQLITE3=${MERGEKEEP_SQLITE3}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/e2e_preloader_${mode}
      -DMODE=${mode} -P ${CMAKE_SOURCE_DIR}/tests/data/e2e/PreLoaderRun.cmake)
endforeach()
# Each part of the game lists its own end-to-end runs in tests/e2e/<Part>.cmake.
file(GLOB MERGEKEEP_E2E_LISTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cmake)
foreach(list ${MERGEKEEP_E2E_LISTS})
  include(${list})
endforeach()
# A battle started straight from the command line, through the pre-loader, for three seconds.
add_test(NAME e2e_stage_start
  COMMAND mergekeep --headless --stage 1:1 --frames 180 --data-dir ${CMAKE_BINARY_DIR}/e2e_stage_data)
