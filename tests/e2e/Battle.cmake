# Battles from the command line: one lost with nobody playing (countdown, pause, wave, x2,
# the defeat popup, back to the lobby), one won with towers from the hand (the victory popup,
# the next stage).
foreach(run battle battle_clear)
  add_test(NAME e2e_${run}
    COMMAND mergekeep --headless --stage 1:1 --seed 1
      --script ${CMAKE_SOURCE_DIR}/tests/e2e/${run}.mkscript
      --data-dir ${CMAKE_BINARY_DIR}/e2e_${run}_data
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()
