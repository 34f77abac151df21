# Battles end to end: one started from the lobby's first stage button and given up from the
# pause popup; one lost with nobody playing (countdown, pause, wave, zoom, x2, the defeat
# popup, back to the lobby); one won with towers from the hand (the victory popup, the next
# stage). Each starts from an empty data folder: the store keeps coins and the speed.
foreach(run battle_from_lobby battle battle_clear)
  set(data ${CMAKE_BINARY_DIR}/e2e_${run}_data)
  set(start --stage 1:1)
  if(run STREQUAL "battle_from_lobby")
    set(start "")
  endif()
  add_test(NAME e2e_${run}_fresh COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
  set_tests_properties(e2e_${run}_fresh PROPERTIES FIXTURES_SETUP e2e_${run}_store)
  add_test(NAME e2e_${run}
    COMMAND mergekeep --headless ${start} --seed 1
      --script ${CMAKE_SOURCE_DIR}/tests/e2e/${run}.mkscript --data-dir ${data}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e_${run} PROPERTIES FIXTURES_REQUIRED e2e_${run}_store)
endforeach()
