# A stage won by placing and merging towers, and a stage lost by placing nothing, each played
# headless from a fresh data folder to its result popup; then the stored coins and stage states
# are read back with the sqlite3 command.
#
# Included by the build: lists the two runs. Run as a script (cmake -P) it is the driver:
#   cmake -DPROGRAM=<mergekeep> -DSQLITE3=<sqlite3> -DSOURCE_DIR=<repo> -DWORK=<folder>
#         -DMODE=win|lose -P Towers.cmake
if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(MERGEKEEP_SQLITE3 sqlite3)
  # The win plays the hand that seed 7 deals at today's tower costs: a random-order
  # assumption, named so by the test and its failure.
  set(name_win e2e_towers_win_seed_7_deal)
  set(name_lose e2e_towers_lose)
  foreach(mode win lose)
    add_test(NAME ${name_${mode}}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSQLITE3=${MERGEKEEP_SQLITE3}
        -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/e2e_towers_${mode}
        -DMODE=${mode} -P ${CMAKE_CURRENT_LIST_FILE})
  endforeach()
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../support/E2eStore.cmake")
mk_e2e_require(Towers PROGRAM SQLITE3 SOURCE_DIR WORK MODE)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(args --headless --stage 1:1 --seed 7 --data-dir "${WORK}/data"
  --script "${SOURCE_DIR}/tests/e2e/towers_${MODE}.mkscript")
execute_process(COMMAND "${PROGRAM}" ${args} WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  set(assumes "")
  if(MODE STREQUAL "win")
    set(assumes "random-order assumption: towers_win.mkscript plays the hand seed 7 deals on "
      "1:1 (its cards in order, at today's costs and elixir); a change to the deal, the deck or "
      "the costs breaks it, not the game's merging.\n")
  endif()
  message(FATAL_ERROR "${assumes}mergekeep ${args} exited with ${code}\n${out}\n${err}")
endif()

mk_e2e_stored(Coin coin)
mk_e2e_stored(ClearStage_Chapter0 stages)
if(MODE STREQUAL "win")
  # 100 coins for the clear; stage 1 cleared (2) and stage 2 open (1).
  if(NOT coin MATCHES "^1 100(\\.0*)?$")
    message(FATAL_ERROR "Coin: expected 100 after the clear, found \"${coin}\"")
  endif()
  if(NOT stages MATCHES "^2 2\\|1\\|0\\|")
    message(FATAL_ERROR "ClearStage_Chapter0: expected 2|1|0|..., found \"${stages}\"")
  endif()
else()
  # No coins and no clear: stage 1 still open, stage 2 still locked.
  if(coin MATCHES "^1 " AND NOT coin MATCHES "^1 0(\\.0*)?$")
    message(FATAL_ERROR "Coin: expected none after the loss, found \"${coin}\"")
  endif()
  if(stages MATCHES "^2 2" OR stages MATCHES "^2 [0-9]\\|1")
    message(FATAL_ERROR "ClearStage_Chapter0: expected no clear after the loss, found \"${stages}\"")
  endif()
endif()
