# Battles from the command line: one lost with nobody playing (countdown, pause, wave, x2,
# the defeat popup, back to the lobby), one won with towers from the hand (the victory popup,
# the next stage). Each starts from an empty data folder: the store keeps coins and the speed.
foreach(run battle battle_clear)
  set(data ${CMAKE_BINARY_DIR}/e2e_${run}_data)
  add_test(NAME e2e_${run}_fresh COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
  set_tests_properties(e2e_${run}_fresh PROPERTIES FIXTURES_SETUP e2e_${run}_store)
  add_test(NAME e2e_${run}
    COMMAND mergekeep --headless --stage 1:1 --seed 1
      --script ${CMAKE_SOURCE_DIR}/tests/e2e/${run}.mkscript --data-dir ${data}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e_${run} PROPERTIES FIXTURES_REQUIRED e2e_${run}_store)
endforeach()
