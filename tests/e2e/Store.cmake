# The store's crash test: the play-through of tests/e2e/store_playthrough.mkscript stopped
# right after each of its store commits, and run with every write failing from each write on;
# after each, the game starts again and its store must hold a state a whole action leaves
# (tests/e2e/store_crash.py says how).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  foreach(mode stop fail)
    add_test(NAME e2e_store_crash_${mode}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/store_crash.py
        --program $<TARGET_FILE:mergekeep> --source ${CMAKE_SOURCE_DIR}
        --work ${CMAKE_BINARY_DIR}/e2e_store_crash_${mode} --mode ${mode})
  endforeach()
endif()
