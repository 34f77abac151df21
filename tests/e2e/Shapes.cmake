# The same taps and drags on a phone's screen, a 20:9 phone's and a landscape one: the
# interface grows to each shape and input still lands on what is drawn.
foreach(screen 540x960 1080x2400 1920x1080)
  add_test(NAME e2e_shapes_touch_seed_5_deal_${screen}_clean
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/e2e_shapes_touch_seed_5_deal_${screen}_data)
  add_test(NAME e2e_shapes_touch_seed_5_deal_${screen}
    COMMAND mergekeep --headless --stage 3:1 --seed 5 --screen ${screen}
      --data-dir ${CMAKE_BINARY_DIR}/e2e_shapes_touch_seed_5_deal_${screen}_data
      --script ${CMAKE_SOURCE_DIR}/tests/e2e/shapes_touch.mkscript
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e_shapes_touch_seed_5_deal_${screen}_clean PROPERTIES
    FIXTURES_SETUP shapes_touch_seed_5_deal_${screen}_data)
  set_tests_properties(e2e_shapes_touch_seed_5_deal_${screen} PROPERTIES
    FIXTURES_REQUIRED shapes_touch_seed_5_deal_${screen}_data)
endforeach()
# The good bot's battle is the same battle on each of those screens.
add_test(NAME e2e_shapes_bot_plays_one_battle_on_every_screen
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep>
    -DWORK=${CMAKE_BINARY_DIR}/e2e_shapes_bot_battle
    -P ${CMAKE_SOURCE_DIR}/tests/data/e2e/ShapesSameBattle.cmake)
