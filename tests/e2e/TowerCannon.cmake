# A cannon placed from a card in a real battle: its numbers, its panel, its first shots.
add_test(NAME e2e_tower_cannon_clean
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/e2e_tower_cannon_data)
add_test(NAME e2e_tower_cannon
  COMMAND mergekeep --headless --stage 1:1 --seed 7
    --data-dir ${CMAKE_BINARY_DIR}/e2e_tower_cannon_data
    --script ${CMAKE_SOURCE_DIR}/tests/e2e/tower_cannon.mkscript
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_tower_cannon_clean PROPERTIES FIXTURES_SETUP tower_cannon_data)
set_tests_properties(e2e_tower_cannon PROPERTIES FIXTURES_REQUIRED tower_cannon_data)
