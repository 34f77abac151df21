# Chapter 3's zoomed-out board: a cannon's numbers and panel stay readable, and a pinch
# brings them back to their own size.
add_test(NAME e2e_tower_zoomed_clean
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/e2e_tower_zoomed_data)
add_test(NAME e2e_tower_zoomed
  COMMAND mergekeep --headless --stage 3:1 --seed 5
    --data-dir ${CMAKE_BINARY_DIR}/e2e_tower_zoomed_data
    --script ${CMAKE_SOURCE_DIR}/tests/e2e/tower_zoomed.mkscript
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_tower_zoomed_clean PROPERTIES FIXTURES_SETUP tower_zoomed_data)
set_tests_properties(e2e_tower_zoomed PROPERTIES FIXTURES_REQUIRED tower_zoomed_data)
