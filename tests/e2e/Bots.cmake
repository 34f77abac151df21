# The game played by machine, headless:
# - a run driven by a script is recorded, then replayed: both end in the same scene dump;
# - each bot plays stage 1:1 to its result popup and writes its balance row;
# - a short soak: from the lobby, the bots take turns over two battles (x2, pauses, the
#   result popup's buttons), the game's invariants checked every frame;
# - each bot, given 500 coins, spends them in the lobby through its taps (home, boxes, tower
#   upgrades) and goes on to a stage; a fresh lobby then shows what it bought; and the good
#   bot, given coins before a battle, goes from the result popup to the lobby to spend them.
#
# Tests that hang on the balance or on a seed's draws say so in their names and failures.
#
# Included by the build: lists the runs. Run as a script (cmake -P) it is the replay driver,
# or with -DBOT=<kind> the shop driver:
#   cmake -DPROGRAM=<mergekeep> -DSOURCE_DIR=<repo> -DWORK=<folder> [-DBOT=good] -P Bots.cmake
# or with -DSIMULATE=<kind> the driver of a bot's balance row of 1:1.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME e2e_bots_replay
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWORK=${CMAKE_BINARY_DIR}/e2e_bots_replay -P ${CMAKE_CURRENT_LIST_FILE})
  # The bots' runs below keep a player's store; each run of the suite starts them afresh, or
  # the progress and coins of the last run would change what they play.
  add_test(NAME e2e_bots_fresh_players
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/e2e_bots_naive_data
      ${CMAKE_BINARY_DIR}/e2e_bots_good_data ${CMAKE_BINARY_DIR}/e2e_bots_soak_data)
  set_tests_properties(e2e_bots_fresh_players PROPERTIES FIXTURES_SETUP bots_fresh_players)
  # Stage 1:1 is the first lesson: each bot writes its balance row, and the good bot must win
  # it at seed 11 (a balance assumption, named so by the test and its failure); the naive one
  # may lose.
  add_test(NAME e2e_bots_naive_row
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWORK=${CMAKE_BINARY_DIR}/e2e_bots_naive_data -DSIMULATE=naive -P ${CMAKE_CURRENT_LIST_FILE})
  add_test(NAME e2e_bots_good_wins_1_1_at_seed_11_balance
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWORK=${CMAKE_BINARY_DIR}/e2e_bots_good_data -DSIMULATE=good -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(e2e_bots_naive_row e2e_bots_good_wins_1_1_at_seed_11_balance PROPERTIES
    FIXTURES_REQUIRED bots_fresh_players)
  # What the shop tests assume of seed 3's draws, in their names and failures.
  set(shop_naive e2e_bots_shop_naive_seed_3_boxes_give_towers_8_and_1)
  set(shop_good e2e_bots_shop_good_seed_3_box_gives_tower_1)
  foreach(bot naive good)
    add_test(NAME ${shop_${bot}}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
        -DWORK=${CMAKE_BINARY_DIR}/e2e_bots_shop_${bot} -DBOT=${bot} -P ${CMAKE_CURRENT_LIST_FILE})
  endforeach()
  add_test(NAME e2e_bots_shop_after_battle
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWORK=${CMAKE_BINARY_DIR}/e2e_bots_shop_after_battle -DBOT=good -DAFTER_BATTLE=ON
      -P ${CMAKE_CURRENT_LIST_FILE})
  # A campaign whose battles cannot end in time: each is written down as stalled and given
  # up through the pause popup, the bot retries from the lobby, and the run stops at its loss
  # limit; and a stage simulated past its time cap reports the stall as its own outcome.
  add_test(NAME e2e_bots_campaign_stalls_and_stops
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWORK=${CMAKE_BINARY_DIR}/e2e_bots_campaign -DCAMPAIGN=ON -P ${CMAKE_CURRENT_LIST_FILE})
  add_test(NAME e2e_bots_soak
    COMMAND mergekeep --soak 2 --seed 5 --data-dir ${CMAKE_BINARY_DIR}/e2e_bots_soak_data)
  set_tests_properties(e2e_bots_soak PROPERTIES FIXTURES_REQUIRED bots_fresh_players
    PASS_REGULAR_EXPRESSION "soak: 2 battles, [0-9]+ frames checked, no invariant broken")
  return()
endif()

foreach(var PROGRAM SOURCE_DIR WORK)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "Bots: ${var} is not set")
  endif()
endforeach()

if(DEFINED SIMULATE AND NOT SIMULATE STREQUAL "")
  # The data folder is the fixture's: fresh for each run of the suite.
  execute_process(COMMAND "${PROGRAM}" --simulate --stage 1:1 --autoplay ${SIMULATE} --seed 11
    --data-dir "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE row ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "mergekeep --simulate (${SIMULATE} bot, 1:1, seed 11) exited with "
      "${code}\n${row}\n${err}")
  endif()
  # chapter 1, stage 1, the bot, the seed, then won (0/1), the figures of the battle, not
  # stalled (0) and the coins it earned.
  if(NOT row MATCHES
      "^1,1,${SIMULATE},11,([01]),[0-3],-?[0-9.]+,[0-9.]+,[0-9.]+,[0-9]+,[0-9]+,[0-9.]+,0,[0-9]+\n$")
    message(FATAL_ERROR "the ${SIMULATE} bot's balance row of 1:1 at seed 11 is not a row of "
      "the --simulate-header columns: \"${row}\"")
  endif()
  if(SIMULATE STREQUAL "good" AND NOT CMAKE_MATCH_1 STREQUAL "1")
    message(FATAL_ERROR "balance assumption broken: the good bot no longer wins stage 1:1 at "
      "seed 11 (row: ${row}). The first lesson should stay won by a player who merges; if a "
      "retune of stage 1:1 or of the good bot meant this, check the balance report first.")
  endif()
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(CAMPAIGN)
  # 60 s of game time is less than any stage takes, so every battle stalls.
  execute_process(COMMAND "${PROGRAM}" --campaign careful --max-losses 2 --time-cap 60 --seed 1
    --data-dir "${WORK}/campaign" RESULT_VARIABLE code OUTPUT_VARIABLE rows ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "mergekeep --campaign exited with ${code}\n${rows}\n${err}")
  endif()
  # policy, seed, battle, 1:1, attempt, not won, stalled, ..., 60 game seconds.
  set(row "careful,1,([12]),1,1,([12]),0,1,[0-9]+,[0-9.]+,[0-9]+,[0-9]+,1,[0-9.]+,[0-9]+,[0-9]+,[0-9]+,60\\.[0-9]+")
  if(NOT rows MATCHES "^policy,seed,battle,[a-z_,]+\n${row}\n${row}\n$"
      OR NOT CMAKE_MATCH_1 STREQUAL "1" OR NOT CMAKE_MATCH_3 STREQUAL "2"
      OR NOT CMAKE_MATCH_2 STREQUAL "1" OR NOT CMAKE_MATCH_4 STREQUAL "2")
    message(FATAL_ERROR "expected two stalled tries of 1:1, the header first:\n${rows}")
  endif()
  if(NOT err MATCHES "campaign: stopped after 2 losses on 1:1")
    message(FATAL_ERROR "the campaign does not say why it stopped: ${err}")
  endif()
  execute_process(COMMAND "${PROGRAM}" --simulate --stage 1:1 --autoplay good --seed 11
    --time-cap 30 --data-dir "${WORK}/simulate" RESULT_VARIABLE code OUTPUT_VARIABLE row
    ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT row MATCHES "^1,1,good,11,0,[0-9]+,[-0-9.]+,[0-9.]+,[0-9.]+,[0-9]+,[0-9]+,30\\.00,1,0\n$")
    message(FATAL_ERROR "a simulated stage past its cap should write a stalled row (exit ${code}): "
      "${row}\n${err}")
  endif()
  return()
endif()
# What the run's checks take for granted; a failure names it.
set(ASSUMES "")
function(run)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ASSUMES}mergekeep ${ARGN} exited with ${code}\n${out}\n${err}")
  endif()
endfunction()
if(DEFINED BOT AND NOT BOT STREQUAL "")
  # Coins from the shop's button, the bot's lobby visit (15 s: it shops, then starts the
  # first stage), then the lobby read back from the store.
  run(--headless --seed 3 --data-dir "${WORK}/data"
    --script "${SOURCE_DIR}/tests/e2e/bots_coins.mkscript")
  if(AFTER_BATTLE)
    # Straight into stage 1:1; won or lost, the result popup sends a bot with coins to the
    # lobby. 400 s: the stage is over long before.
    run(--headless --seed 3 --data-dir "${WORK}/data" --autoplay ${BOT} --stage 1:1
      --frames 24000)
    run(--headless --seed 3 --data-dir "${WORK}/data"
      --script "${SOURCE_DIR}/tests/e2e/bots_shop_after_battle.mkscript")
    return()
  endif()
  run(--headless --seed 3 --data-dir "${WORK}/data" --autoplay ${BOT} --frames 900)
  if(BOT STREQUAL "good")
    set(ASSUMES "random-order assumption: seed 3's box gives the good bot tower 1, whose pieces "
      "pay its upgrade; if the box's draws changed, so must bots_shop_good.mkscript.\n")
  else()
    set(ASSUMES "random-order assumption: seed 3's boxes give the naive bot towers 8 and 1, "
      "whose pieces pay their upgrades; if the boxes' draws changed, so must "
      "bots_shop_naive.mkscript.\n")
  endif()
  run(--headless --seed 3 --data-dir "${WORK}/data"
    --script "${SOURCE_DIR}/tests/e2e/bots_shop_${BOT}.mkscript")
  return()
endif()

run(--headless --stage 1:1 --seed 7 --data-dir "${WORK}/played"
  --script "${SOURCE_DIR}/tests/e2e/bots_replay.mkscript"
  --record "${WORK}/run.replay" --final-dump "${WORK}/played.json")
run(--headless --replay "${WORK}/run.replay" --data-dir "${WORK}/replayed"
  --final-dump "${WORK}/replayed.json")
file(READ "${WORK}/run.replay" replay)
if(NOT replay MATCHES "\ne [0-9]+ down 0 " OR NOT replay MATCHES "\nframes [1-9][0-9][0-9][0-9]+\n")
  message(FATAL_ERROR "the record holds no touches or no whole stage:\n${replay}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/played.json"
  "${WORK}/replayed.json" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the replay ended in another scene than the run: compare "
    "${WORK}/played.json and ${WORK}/replayed.json")
endif()
