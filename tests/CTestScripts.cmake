# Runs of the program itself, driven by scripts under tests/e2e/.
add_test(NAME e2e_demo_script
  COMMAND mergekeep --headless --script ${CMAKE_SOURCE_DIR}/tests/e2e/demo.mkscript --seed 1
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
add_test(NAME e2e_help COMMAND mergekeep --help)
# A bad option must fail the run (with exit code 2, checked by the app tests).
add_test(NAME e2e_bad_option COMMAND mergekeep --headless --frames many)
set_tests_properties(e2e_bad_option PROPERTIES WILL_FAIL TRUE)
add_test(NAME e2e_headless_frames COMMAND mergekeep --headless --frames 120)
