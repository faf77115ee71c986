# Runs the sweep of one game (minigamerun --all --game=GAME, TOOL) twice with one seed (once when SWEEP
# holds --threaded), writing the transcripts into OUTPUT, and fails unless both runs reach the end of
# every game (status 0) with the same transcript, byte for byte; every statistic the transcript writes
# is one its game changes, counted for the sides the game counts (the table below); and every voice-over
# the game asks for is described in the common voice-over table or the game's own (under DATA, the
# sample data's "DvdPc/Common/MiniGames"). A game with statistics of its own is also played once by two
# autoplayers with the sweep's options (a second human side), and that transcript is held to the table.
# SWEEP holds the sweep's further options, separated by spaces, e.g. "--tryout --render-every=1000".
cmake_minimum_required(VERSION 3.20)

# The statistics each game counts: "<statistic> <counted for a human player one> <for a human player
# two>", yes or no, or "- -" for a count that belongs to no side's play. The transcript's line of a
# write, "statistic <name> <value> for <side>", names the side (0, 1 or "-"); the computer opponent, no
# human, is never counted for. The scene skips count for every game (the driver never skips).
set(sweep_cases_ArmbrustschiessenMiniGame "numOfShotCrossbowQuarrels yes no")
set(sweep_cases_AutoreifenMiniGame "tireRollDistance yes yes")
set(sweep_cases_EisenbahnMiniGame "lapsOfTheTrain - -")
set(sweep_cases_AirhockeyMiniGame "totalHitsFromPaddlesWithPuck yes no")
set(sweep_cases_SpaghettiMiniGame "numOfBrokenSpaghettis yes no")
set(sweep_cases_WasIstDasMiniGame "wrongAnswers yes no" "totalBuzzPhotoTime yes no" "averageTimeToBuzzForPhoto yes no")
set(sweep_quiz_games ToveskMiniGame AutokennzeichenMiniGame SchaetzenMiniGame KopfrechnenMiniGame WoLiegtWasMiniGame
                     FehlerbilderMiniGame FremdsprachenMiniGame WerWeissMehrMiniGame WerLuegtMiniGame
                     BuchstabensalatMiniGame KofferPackenMiniGame SortierenMiniGame StimmtsMiniGame)
foreach(quiz IN LISTS sweep_quiz_games)
  set(sweep_cases_${quiz} "wrongAnswers yes no" "totalSecondsFromBuzzingToAnswer yes no")
endforeach()
set(sweep_cases "numOfIngameSkips - -" ${sweep_cases_${GAME}})
set(sweep_statistics "")
foreach(case IN LISTS sweep_cases)
  separate_arguments(case UNIX_COMMAND "${case}")
  list(GET case 0 name)
  list(APPEND sweep_statistics ${name})
endforeach()

separate_arguments(sweep_options UNIX_COMMAND "${SWEEP}")
file(MAKE_DIRECTORY "${OUTPUT}")
# Threaded runs may differ (a wait for a loader thread moves the replay clock on with each look): one
# run, nothing to compare.
set(sweep_runs first second)
if("--threaded" IN_LIST sweep_options)
  set(sweep_runs first)
endif()
foreach(run IN LISTS sweep_runs)
  execute_process(COMMAND "${TOOL}" --all "--game=${GAME}" ${sweep_options} OUTPUT_FILE "${OUTPUT}/${GAME}-${run}.txt"
                  ERROR_FILE "${OUTPUT}/${GAME}-${run}.err" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(STRINGS "${OUTPUT}/${GAME}-${run}.txt" summaries REGEX "^sweep ")
    list(JOIN summaries "\n" summaries)
    message(FATAL_ERROR "the sweep of ${GAME} ended with status ${status}:\n${summaries}\n(${OUTPUT}/${GAME}-${run}.txt)")
  endif()
endforeach()
file(READ "${OUTPUT}/${GAME}-first.txt" first)
if("second" IN_LIST sweep_runs)
  file(READ "${OUTPUT}/${GAME}-second.txt" second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "two sweeps of ${GAME} with one seed differ: ${OUTPUT}/${GAME}-first.txt, ${OUTPUT}/${GAME}-second.txt")
  endif()
endif()

# Fails unless every name TRANSCRIPT (read from FILE) gives after the prefix (" statistic ", " voice ID_")
# is listed.
function(sweep_expect_listed transcript file prefix listed problem)
  string(REGEX MATCHALL "${prefix}[A-Za-z0-9_]+ " lines "${transcript}")
  list(REMOVE_DUPLICATES lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "${prefix}([A-Za-z0-9_]+) " "\\1" name "${line}")
    if(NOT name IN_LIST listed)
      message(FATAL_ERROR "${GAME} ${problem}: '${name}' in ${file}")
    endif()
  endforeach()
endfunction()

sweep_expect_listed("${first}" "${OUTPUT}/${GAME}-first.txt" " statistic " "${sweep_statistics}"
                    "changed a statistic it does not count")

# Fails unless each write of TRANSCRIPT (read from FILE) is counted for a side its case allows: with
# TWO_HUMANS player two is a human whose play may count, else it is the computer, which counts nothing.
# Where the case counts a human player two, the two humans' transcript must show such a write.
function(sweep_expect_sides transcript file two_humans)
  foreach(case IN LISTS sweep_cases)
    separate_arguments(case UNIX_COMMAND "${case}")
    list(GET case 0 name)
    list(GET case 1 first)
    list(GET case 2 second)
    string(REGEX MATCHALL " statistic ${name} [^ \n]+ for [^\n]+" writes "${transcript}")
    set(allowed "")
    if(first STREQUAL "-")
      set(allowed "-")
    else()
      if(first STREQUAL "yes")
        list(APPEND allowed 0)
      endif()
      if(second STREQUAL "yes" AND two_humans)
        list(APPEND allowed 1)
      endif()
    endif()
    set(second_counted FALSE)
    foreach(write IN LISTS writes)
      string(REGEX REPLACE ".* for " "" side "${write}")
      if(NOT side IN_LIST allowed)
        message(FATAL_ERROR "${GAME} counted '${name}' for side ${side} (allowed: ${allowed}) in ${file}")
      endif()
      if(side STREQUAL "1")
        set(second_counted TRUE)
      endif()
    endforeach()
    if(two_humans AND second STREQUAL "yes" AND NOT second_counted)
      message(FATAL_ERROR "${GAME} never counted '${name}' for a human player two in ${file}")
    endif()
  endforeach()
endfunction()

sweep_expect_sides("${first}" "${OUTPUT}/${GAME}-first.txt" FALSE)
if(DEFINED sweep_cases_${GAME})
  execute_process(COMMAND "${TOOL}" "--game=${GAME}" ${sweep_options} --p1=auto --p2=auto
                  OUTPUT_FILE "${OUTPUT}/${GAME}-two-humans.txt" ERROR_FILE "${OUTPUT}/${GAME}-two-humans.err"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GAME} between two autoplayers ended with status ${status} (${OUTPUT}/${GAME}-two-humans.txt)")
  endif()
  file(READ "${OUTPUT}/${GAME}-two-humans.txt" two_humans)
  sweep_expect_listed("${two_humans}" "${OUTPUT}/${GAME}-two-humans.txt" " statistic " "${sweep_statistics}"
                      "changed a statistic it does not count")
  sweep_expect_sides("${two_humans}" "${OUTPUT}/${GAME}-two-humans.txt" TRUE)
endif()

# The descriptions of the common voice-over table and the game's own (the first column of their rows).
file(GLOB voice_tables "${DATA}/Common/General.csv" "${DATA}/${GAME}/VoiceOvers/*.csv")
set(voices "")
foreach(table IN LISTS voice_tables)
  file(STRINGS "${table}" rows ENCODING UTF-8)
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^[^;]*" description "${row}")
    list(APPEND voices "${description}")
  endforeach()
endforeach()
sweep_expect_listed("${first}" "${OUTPUT}/${GAME}-first.txt" " voice ID_" "${voices}"
                    "asked for a voice-over that no table describes (ID_)")
