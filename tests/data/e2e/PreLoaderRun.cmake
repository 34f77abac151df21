# Runs the program headless from a fresh data folder through the pre-loader, then checks the
# scene it ended in (from its dump) and what it stored (with the sqlite3 command).
#   cmake -DPROGRAM=<mergekeep> -DSQLITE3=<sqlite3> -DSOURCE_DIR=<repo> -DWORK=<folder>
#         -DMODE=fresh|bad_table|bad_scene_data -P PreLoaderRun.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../support/E2eStore.cmake")
mk_e2e_require(PreLoaderRun PROGRAM SQLITE3 SOURCE_DIR WORK MODE)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(here "${SOURCE_DIR}/tests/data/e2e")
set(args --headless --scene 0 --data-dir "${WORK}/data")
if(MODE STREQUAL "fresh")
  list(APPEND args --script "${here}/preloader.mkscript")
elseif(MODE STREQUAL "bad_table")
  # The game's resources with row 5 of the tower table broken.
  file(COPY "${SOURCE_DIR}/resources/" DESTINATION "${WORK}/res")
  file(STRINGS "${WORK}/res/TowerData.csv" rows)
  list(REMOVE_AT rows 4)
  list(INSERT rows 4 "4,x,5,60,0,0,0,0")
  list(JOIN rows "\n" table)
  file(WRITE "${WORK}/res/TowerData.csv" "${table}\n")
  list(APPEND args --resources "${WORK}/res" --script "${here}/preloader_bad_table.mkscript")
elseif(MODE STREQUAL "bad_scene_data")
  # The game's resources with a home health no number can hold.
  file(COPY "${SOURCE_DIR}/resources/" DESTINATION "${WORK}/res")
  file(READ "${WORK}/res/SceneData.json" tables)
  string(REPLACE "\"hp\": 30" "\"hp\": 1e999" tables "${tables}")
  file(WRITE "${WORK}/res/SceneData.json" "${tables}")
  list(APPEND args --resources "${WORK}/res" --script "${here}/preloader_bad_scene_data.mkscript")
else()
  message(FATAL_ERROR "PreLoaderRun: unknown MODE ${MODE}")
endif()

execute_process(COMMAND "${PROGRAM}" ${args} WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
# A stopped start-up fails the run (exit 1) once the script has looked at it.
set(expected_code 0)
if(MODE MATCHES "^bad_")
  set(expected_code 1)
endif()
if(NOT code EQUAL expected_code)
  message(FATAL_ERROR "mergekeep ${args} exited with ${code}, expected ${expected_code}\n${out}\n${err}")
endif()

file(READ "${WORK}/dump.json" dump)
string(JSON scene GET "${dump}" scene index)

if(MODE STREQUAL "fresh")
  if(NOT scene EQUAL 1)
    message(FATAL_ERROR "expected the lobby (scene 1) after 2 s, the dump shows scene ${scene}")
  endif()
  expect_stored(TowerLevelList "2 1|1|1|1|1|1|1|1|1|1|1|1|")
  expect_stored(DeckTowerNum2 "2 0|1|2|3|4|5|6|7|")
  expect_stored(ClearStage_Chapter0 "2 0|0|0|0|0|0|0|0|0|0|")
else()
  if(NOT scene EQUAL 0)
    message(FATAL_ERROR "start-up should have stopped in the pre-loader, the dump shows scene ${scene}")
  endif()
  # Nothing of the per-tower progress is stored on half a table.
  expect_stored(TowerLevelList "")
endif()
