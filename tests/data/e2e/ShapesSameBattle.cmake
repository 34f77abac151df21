# The good bot plays one battle on a 540x960, a 1080x2400 and a 1920x1080 screen, touching the
# screen as a finger would: the board is the same in world units whatever the screen's shape,
# so when every touch lands on what is drawn the three battles are one and the same, row for
# row.
#   cmake -DPROGRAM=<mergekeep> -DWORK=<folder> -P ShapesSameBattle.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../support/E2eStore.cmake")
mk_e2e_require(ShapesSameBattle PROGRAM WORK)

file(REMOVE_RECURSE "${WORK}")
set(first "")
foreach(screen 540x960 1080x2400 1920x1080)
  execute_process(COMMAND "${PROGRAM}" --simulate --stage 1:5 --autoplay good --seed 3
      --screen ${screen} --data-dir "${WORK}/${screen}"
    RESULT_VARIABLE code OUTPUT_VARIABLE row ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "ShapesSameBattle: the battle on ${screen} ended with ${code}: ${err}")
  endif()
  string(STRIP "${row}" row)
  if(first STREQUAL "")
    set(first "${row}")
  elseif(NOT row STREQUAL first)
    message(FATAL_ERROR "ShapesSameBattle: stage 1:5, seed 3: the battle on ${screen} went\n"
      "  ${row}\nbut on 540x960\n  ${first}")
  endif()
endforeach()
message(STATUS "ShapesSameBattle: one battle on every screen: ${first}")
