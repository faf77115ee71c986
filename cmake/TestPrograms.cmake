# How CTest runs the GoogleTest programs.
#
# Each program is one CTest entry that runs all its tests in one process, in a shuffled order with a
# fixed seed (VELMORA_TEST_SEED), so that every test runs once and a test that leaves the process changed
# for the tests after it fails here. Starting a process per test would cost more than most tests take;
# CTest runs the programs side by side. Each program writes its tests' times to
# <build>/test-results/<program>.xml, from which scripts/slowest-tests.sh lists the slowest tests, and
# has a temporary folder of its own (<build>/test-tmp/<program>, as TEST_TMPDIR and TMPDIR), so that runs
# side by side, in this build folder or another, never share a file. Run single tests with the program's
# --gtest_filter.
#
#   velmora_add_test_program(foundation_tests)

set(VELMORA_TEST_SEED 1 CACHE STRING "The seed of the order in which each test program runs its tests")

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
  set(folder "${PROJECT_BINARY_DIR}/test-tmp/${target}")
  add_test(NAME "${target}" COMMAND ${target} --gtest_shuffle --gtest_random_seed=${VELMORA_TEST_SEED})
  set_tests_properties("${target}" PROPERTIES
    TIMEOUT ${VELMORA_TEST_TIMEOUT_SECONDS}
    FIXTURES_REQUIRED "${target}_folders"
    ENVIRONMENT "GTEST_OUTPUT=xml:${PROJECT_BINARY_DIR}/test-results/${target}.xml;TEST_TMPDIR=${folder};TMPDIR=${folder}")
  add_test(NAME "${target}/folders" COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}")
  set_tests_properties("${target}/folders" PROPERTIES FIXTURES_SETUP "${target}_folders")
endfunction()
