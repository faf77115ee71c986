# How CTest runs the GoogleTest programs.
#
# A program is registered as VELMORA_TEST_SHARDS parts (GoogleTest's sharding) that CTest runs side by
# side. Each part runs its share of the tests in one process: starting a process per test costs more
# than most tests take. Each part writes its tests' times to <build>/test-results, from which
# scripts/slowest-tests.sh lists the slowest tests, and has a temporary folder of its own
# (<build>/test-tmp/<part>, as TEST_TMPDIR and TMPDIR), so that runs side by side, in this build folder
# or another, never share a file. Run single tests with the program's --gtest_filter.
#
# A program of long tests (whole games) is registered WHOLE instead: one entry that runs all its tests in
# one process in a shuffled order (seed 1), which is also the check scripts/shuffled-tests.sh makes of
# every other program afterwards; that script skips the programs listed in <build>/test-whole, so their
# tests run once, not twice.
#
#   velmora_add_test_program(foundation_tests)
#   velmora_add_test_program(minigamerun_tests WHOLE)

set(VELMORA_TEST_SHARDS 4 CACHE STRING "Parts that CTest runs each test program in")

# The sanitizers' builds run the tests several times slower than the plain build (the address
# sanitizer's about three, the thread sanitizer's about five times; more on a loaded machine): their
# time limits are the plain build's times this factor, which leaves room for the load.
if(VELMORA_SANITIZE STREQUAL "address")
  set(VELMORA_TIMEOUT_FACTOR 4)
elseif(VELMORA_SANITIZE STREQUAL "thread")
  set(VELMORA_TIMEOUT_FACTOR 6)
else()
  set(VELMORA_TIMEOUT_FACTOR 1)
endif()

# Sets the variable to the time limit, in this build, of a test that the plain build allows the seconds.
#   velmora_test_timeout(timeout 600)
function(velmora_test_timeout variable seconds)
  math(EXPR scaled "${seconds} * ${VELMORA_TIMEOUT_FACTOR}")
  set(${variable} ${scaled} PARENT_SCOPE)
endfunction()

velmora_test_timeout(VELMORA_TEST_TIMEOUT_SECONDS 300)

function(velmora_add_test_program target)
  cmake_parse_arguments(PARSE_ARGV 1 program "WHOLE" "" "")
  if(program_WHOLE)
    set(folder "${PROJECT_BINARY_DIR}/test-tmp/${target}")
    add_test(NAME "${target}" COMMAND ${target} --gtest_shuffle --gtest_random_seed=1)
    set_tests_properties("${target}" PROPERTIES
      TIMEOUT ${VELMORA_TEST_TIMEOUT_SECONDS}
      FIXTURES_REQUIRED "${target}_folders"
      ENVIRONMENT "GTEST_OUTPUT=xml:${PROJECT_BINARY_DIR}/test-results/${target}.xml;TEST_TMPDIR=${folder};TMPDIR=${folder}")
    add_test(NAME "${target}/folders" COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}")
    set_tests_properties("${target}/folders" PROPERTIES FIXTURES_SETUP "${target}_folders")
    file(WRITE "${PROJECT_BINARY_DIR}/test-whole/${target}" "")
    return()
  endif()
  set(folders "")
  math(EXPR last "${VELMORA_TEST_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR part "${index} + 1")
    set(test "${target}/${part}")
    set(folder "${PROJECT_BINARY_DIR}/test-tmp/${target}-${part}")
    list(APPEND folders "${folder}")
    add_test(NAME "${test}" COMMAND ${target})
    set_tests_properties("${test}" PROPERTIES
      TIMEOUT ${VELMORA_TEST_TIMEOUT_SECONDS}
      FIXTURES_REQUIRED "${target}_folders"
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${VELMORA_TEST_SHARDS};GTEST_SHARD_INDEX=${index};GTEST_OUTPUT=xml:${PROJECT_BINARY_DIR}/test-results/${target}-${part}.xml;TEST_TMPDIR=${folder};TMPDIR=${folder}")
  endforeach()
  add_test(NAME "${target}/folders" COMMAND "${CMAKE_COMMAND}" -E make_directory ${folders})
  set_tests_properties("${target}/folders" PROPERTIES FIXTURES_SETUP "${target}_folders")
endfunction()
