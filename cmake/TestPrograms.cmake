# How CTest runs the GoogleTest programs.
#
# A program is registered as VELMORA_TEST_SHARDS parts (GoogleTest's sharding) that CTest runs side by
# side. Each part runs its share of the tests in one process: starting a process per test costs more
# than most tests take. Each part writes its tests' times to <build>/test-results, from which
# scripts/slowest-tests.sh lists the slowest tests, and has a temporary folder of its own
# (<build>/test-tmp/<part>, as TEST_TMPDIR and TMPDIR), so that runs side by side, in this build folder
# or another, never share a file. Run single tests with the program's --gtest_filter.
#
#   velmora_add_test_program(foundation_tests)

set(VELMORA_TEST_SHARDS 4 CACHE STRING "Parts that CTest runs each test program in")
set(VELMORA_TEST_TIMEOUT_SECONDS 300)

function(velmora_add_test_program target)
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
