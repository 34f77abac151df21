# A battle from the command line to its defeat: countdown, pause, wave, x2 and the result.
add_test(NAME e2e_battle
  COMMAND mergekeep --headless --stage 1:1 --seed 1
    --script ${CMAKE_SOURCE_DIR}/tests/e2e/battle.mkscript
    --data-dir ${CMAKE_BINARY_DIR}/e2e_battle_data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
