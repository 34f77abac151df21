# The lobby end to end. Included by the test list, it adds the run; run with -P (the test), it
# plays tests/e2e/lobby.mkscript from a fresh data folder and reads the store back with the
# sqlite3 command:
#   cmake -DPROGRAM=<mergekeep> -DSQLITE3=<sqlite3> -DSOURCE_DIR=<repo> -DWORK=<folder>
#         -P Lobby.cmake
if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(MERGEKEEP_SQLITE3 sqlite3)
  add_test(NAME e2e_lobby_first_visit
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSQLITE3=${MERGEKEEP_SQLITE3}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/e2e_lobby
      -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../support/E2eStore.cmake")
mk_e2e_require(Lobby PROGRAM SQLITE3 SOURCE_DIR WORK)

mk_e2e_play(lobby.mkscript --seed 5)

file(READ "${WORK}/dump.json" dump)
string(JSON scene GET "${dump}" scene index)
if(NOT scene EQUAL 2)
  message(FATAL_ERROR "expected the battle (scene 2) 2 s after the stage button, found ${scene}")
endif()

expect_stored(Coin "1 200.0")
expect_stored(BaseTowerLevel "0 2")
expect_stored(TowerLevelList "2 1|1|1|1|1|1|1|1|1|2|1|1|")
expect_stored(TowerCountList "2 1|1|1|1|1|1|1|1|1|0|1|1|")
expect_stored(DeckTowerNum0 "2 0|1|2|9|4|5|6|7|")
expect_stored(DeckNum "")
