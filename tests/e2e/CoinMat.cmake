# The coin mat's coins in battle end to end. Included by the test list, it adds the run; run
# with -P (the test), it plays tests/e2e/coin_mat.mkscript on stage 1:1 from a fresh data folder
# with a deck holding the coin mat; the seed's first deal puts the mat in the hand's first card.
#   cmake -DPROGRAM=<mergekeep> -DSOURCE_DIR=<repo> -DWORK=<folder> -P CoinMat.cmake
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME e2e_coin_mat_seed_3_deal
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:mergekeep> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWORK=${CMAKE_BINARY_DIR}/e2e_coin_mat -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../support/E2eStore.cmake")
mk_e2e_require(CoinMat PROGRAM SOURCE_DIR WORK)
mk_e2e_play(coin_mat.mkscript --seed 3 --stage 1:1 --deck 11,10,0,1,2,3,4,5)
