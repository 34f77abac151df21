# A replay shown in a real window (a virtual display through xvfb-run): a short stage 1:1
# with two cards placed is recorded headless, then replayed in the window; both runs must end
# in the same scene dump, byte for byte. Skipped where xvfb-run is not installed.
#
# Included by the build: lists the run. Run as a script (cmake -P) it is the driver:
#   cmake -DPROGRAM=<mergekeep> -DXVFB_RUN=<xvfb-run> -DWORK=<folder> -P ReplayWindow.cmake
if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(MERGEKEEP_XVFB_RUN xvfb-run)
  if(MERGEKEEP_XVFB_RUN)
    add_test(NAME e2e_replay_window
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DXVFB_RUN=${MERGEKEEP_XVFB_RUN}
        -DWORK=${CMAKE_BINARY_DIR}/e2e_replay_window -P ${CMAKE_CURRENT_LIST_FILE})
    # The window's libraries keep memory to the end; the sanitizer build must not call that
    # a leak of the game's.
    set_tests_properties(e2e_replay_window PROPERTIES TIMEOUT 180
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
  endif()
  return()
endif()

foreach(var PROGRAM XVFB_RUN WORK)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "ReplayWindow: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/play.mkscript" [=[
wait 0.5
drag /UI/Hand/Card3/Card /Board/Cells/BoardSlot_r2c6
wait 0.5
drag /UI/Hand/Card1/Card /Board/Cells/BoardSlot_r3c5
wait 2
]=])
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" TIMEOUT 150
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN} exited with ${code}\n${out}\n${err}")
  endif()
  set(said "${out}${err}" PARENT_SCOPE)
endfunction()
run("${PROGRAM}" --headless --stage 1:1 --seed 3 --data-dir "${WORK}/played"
  --script "${WORK}/play.mkscript" --record "${WORK}/run.replay"
  --final-dump "${WORK}/played.json")
run("${XVFB_RUN}" -a -s "-screen 0 600x1000x24" "${PROGRAM}" --replay "${WORK}/run.replay"
  --data-dir "${WORK}/shown" --final-dump "${WORK}/shown.json" --verbose)
if(NOT said MATCHES "the window draws with the")
  message(FATAL_ERROR "the replay did not open a window:\n${said}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/played.json"
  "${WORK}/shown.json" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the replay in the window ended in another scene than the run: compare "
    "${WORK}/played.json and ${WORK}/shown.json")
endif()
