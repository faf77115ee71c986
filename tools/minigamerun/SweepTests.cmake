# Writes FILE, the CTest entries of the sweep: one test "minigame_sweep/<game>" per game that TOOL
# (minigamerun --list) names, each running SweepRepeats.cmake with the options SWEEP over the sample
# data's minigames folder DATA within TIMEOUT seconds. Run after every build of the driver, so that a
# newly registered game joins the tests by itself.
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND "${TOOL}" --list OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "minigamerun --list failed with status ${status}: ${errors}")
endif()
string(REGEX MATCH "minigames:\n(  [A-Za-z0-9]+\n)*" games "${listing}")
string(REGEX MATCHALL "  [A-Za-z0-9]+\n" games "${games}")
set(entries "")
foreach(line IN LISTS games)
  string(STRIP "${line}" game)
  string(APPEND entries "add_test([=[minigame_sweep/${game}]=] \"${CMAKE_COMMAND}\" \"-DTOOL=${TOOL}\" \"-DGAME=${game}\" "
                        "\"-DOUTPUT=${OUTPUT}\" \"-DDATA=${DATA}\" [=[-DSWEEP=${SWEEP}]=] -P \"${SCRIPT}\")\n"
                        "set_tests_properties([=[minigame_sweep/${game}]=] PROPERTIES TIMEOUT ${TIMEOUT})\n")
endforeach()
file(WRITE "${FILE}.new" "${entries}")
file(RENAME "${FILE}.new" "${FILE}")
