# Start-up stopped by damaged game data: the program names the file and exits 1.
add_test(NAME e2e_preloader_bad_scene_data
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSQLITE3=${MERGEKEEP_SQLITE3}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/e2e_preloader_bad_scene_data
    -DMODE=bad_scene_data -P ${CMAKE_SOURCE_DIR}/tests/data/e2e/PreLoaderRun.cmake)
