# The random box's reveal end to end. Included by the test list, it adds the run; run with -P
# (the test), it plays tests/e2e/box_reveal.mkscript from a fresh data folder, which quits while
# the second box still shakes, and reads the store back with the sqlite3 command: the coins of
# both boxes are paid and both pieces are kept, whichever towers the boxes drew.
#   cmake -DPROGRAM=<mergekeep> -DSQLITE3=<sqlite3> -DSOURCE_DIR=<repo> -DWORK=<folder>
#         -P BoxReveal.cmake
if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(MERGEKEEP_SQLITE3 sqlite3)
  add_test(NAME e2e_box_reveal_quit_mid_reveal
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSQLITE3=${MERGEKEEP_SQLITE3}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/e2e_box_reveal
      -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../support/E2eStore.cmake")
mk_e2e_require(BoxReveal PROGRAM SQLITE3 SOURCE_DIR WORK)

mk_e2e_play(box_reveal.mkscript --seed 5)

# The tower a dump's box popup shows: the first "tower" key after the panel's path (its own
# state comes before its children's entries).
function(shown_tower file out_var)
  file(READ "${WORK}/${file}" dump)
  string(FIND "${dump}" "\"path\": \"/UI/Popups/RandomBoxPop/Panel\"" at)
  if(at LESS 0)
    message(FATAL_ERROR "${file}: no box popup in the dump")
  endif()
  string(SUBSTRING "${dump}" ${at} -1 rest)
  if(NOT rest MATCHES "\"tower\": ([0-9]+)")
    message(FATAL_ERROR "${file}: the box popup shows no tower")
  endif()
  set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
shown_tower(first.json first)
shown_tower(second.json second)

# A fresh store holds one piece of every tower; each box adds one to the tower it drew.
set(counts "")
foreach(i RANGE 11)
  set(n 1)
  if(i EQUAL first)
    math(EXPR n "${n} + 1")
  endif()
  if(i EQUAL second)
    math(EXPR n "${n} + 1")
  endif()
  string(APPEND counts "${n}|")
endforeach()
expect_stored(Coin "1 100.0")
expect_stored(TowerCountList "2 ${counts}")
