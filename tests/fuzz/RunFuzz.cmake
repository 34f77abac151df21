# Runs one fuzz harness for SECONDS from its seeds; new inputs it finds go to WORK (never into
# the source tree), and a crash fails the test with its input kept in WORK-faults/.
#   cmake -DHARNESS=<program> -DSEEDS=<seed folder> -DWORK=<folder> -DSECONDS=<n> -P RunFuzz.cmake
foreach(var HARNESS SEEDS WORK SECONDS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "RunFuzz: ${var} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}" "${WORK}-faults")
execute_process(
  COMMAND "${HARNESS}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
    -print_final_stats=1 "-artifact_prefix=${WORK}-faults/" "${WORK}" "${SEEDS}"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${HARNESS} found a fault (exit ${code}); the input is in ${WORK}-faults/")
endif()
