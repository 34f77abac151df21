# The game played by machine, headless:
# - a run driven by a script is recorded, then replayed: both end in the same scene dump;
# - each bot plays stage 1:1 to its result popup and writes its balance row;
# - a short soak: from the lobby, the bots take turns over two battles (x2, pauses, the
#   result popup's buttons), the game's invariants checked every frame;
# - each bot, given 500 coins, spends them in the lobby through its taps (home, boxes, tower
#   upgrades) and goes on to a stage; a fresh lobby then shows what it bought; and the good
#   bot, given coins before a battle, goes from the result popup to the lobby to spend them.
#
# Included by the build: lists the runs. Run as a script (cmake -P) it is the replay driver,
# or with -DBOT=<kind> the shop driver:
#   cmake -DPROGRAM=<mergekeep> -DSOURCE_DIR=<repo> -DWORK=<folder> [-DBOT=good] -P Bots.cmake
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
  # Stage 1:1 is the first lesson: the good bot must win it; the naive one may not.
  set(won_naive "[01]")
  set(won_good "1")
  foreach(bot naive good)
    add_test(NAME e2e_bots_${bot}
      COMMAND mergekeep --simulate --stage 1:1 --autoplay ${bot} --seed 11
        --data-dir ${CMAKE_BINARY_DIR}/e2e_bots_${bot}_data)
    # chapter 1, stage 1, the bot, the seed, then won (0/1) and the figures of the battle.
    set_tests_properties(e2e_bots_${bot} PROPERTIES FIXTURES_REQUIRED bots_fresh_players
      PASS_REGULAR_EXPRESSION
      "^1,1,${bot},11,${won_${bot}},[0-3],-?[0-9.]+,[0-9.]+,[0-9.]+,[0-9]+,[0-9]+,[0-9.]+\n$")
  endforeach()
  foreach(bot naive good)
    add_test(NAME e2e_bots_shop_${bot}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
        -DWORK=${CMAKE_BINARY_DIR}/e2e_bots_shop_${bot} -DBOT=${bot} -P ${CMAKE_CURRENT_LIST_FILE})
  endforeach()
  add_test(NAME e2e_bots_shop_after_battle
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWORK=${CMAKE_BINARY_DIR}/e2e_bots_shop_after_battle -DBOT=good -DAFTER_BATTLE=ON
      -P ${CMAKE_CURRENT_LIST_FILE})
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

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
function(run)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "mergekeep ${ARGN} exited with ${code}\n${out}\n${err}")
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
