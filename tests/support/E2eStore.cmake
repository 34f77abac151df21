# Helpers for the end-to-end drivers that run the program and read its store back with the
# sqlite3 command. The caller sets WORK (the run's folder, the store in WORK/data) and SQLITE3.

# Stops the driver WHO unless every named variable is set and found.
function(mk_e2e_require who)
  foreach(var ${ARGN})
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "" OR "${${var}}" MATCHES "NOTFOUND$")
      message(FATAL_ERROR "${who}: ${var} is not set (is sqlite3 installed? see scripts/setup-deps)")
    endif()
  endforeach()
endfunction()

# Plays tests/e2e/SCRIPT headless from a fresh data folder in WORK (run there, so its dumps land
# in WORK), with the further options given (the seed, a stage); stops the driver when the run
# does not end with 0.
function(mk_e2e_play script)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  set(args --headless ${ARGN} --data-dir "${WORK}/data"
    --script "${SOURCE_DIR}/tests/e2e/${script}")
  execute_process(COMMAND "${PROGRAM}" ${args} WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "mergekeep ${args} exited with ${code}\n${out}\n${err}")
  endif()
endfunction()

# The stored form of one progress key, "<kind> <value>" (kind 1 a float, 2 a string entry), into
# OUT_VAR; empty when the key is absent.
function(mk_e2e_stored key out_var)
  execute_process(COMMAND "${SQLITE3}" "${WORK}/data/prefs.sqlite"
    "SELECT kind || ' ' || value FROM prefs WHERE key = '${key}'"
    RESULT_VARIABLE code OUTPUT_VARIABLE value ERROR_VARIABLE err
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "sqlite3 failed on ${WORK}/data/prefs.sqlite: ${err}")
  endif()
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

# Fails the driver unless KEY is stored as EXPECTED ("<kind> <value>", empty for absent).
function(expect_stored key expected)
  mk_e2e_stored(${key} value)
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${key}: expected \"${expected}\", found \"${value}\"")
  endif()
endfunction()
