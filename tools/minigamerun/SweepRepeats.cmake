# Runs the sweep of one game (minigamerun --all --game=GAME, TOOL) twice with one seed, writing the
# transcripts into OUTPUT, and fails unless both runs reach the end of every game (status 0) with the
# same transcript, byte for byte, and every statistic the transcript writes is one its game changes:
# the scene skips of every game, and the game's own below (each game's description of what it counts);
# and every voice-over the game asks for is described in the common voice-over table or the game's own
# (under DATA, the sample data's "DvdPc/Common/MiniGames").
# SWEEP holds the sweep's further options, separated by spaces, e.g. "--tryout --render-every=1000".
cmake_minimum_required(VERSION 3.20)
set(sweep_statistics_ArmbrustschiessenMiniGame numOfShotCrossbowQuarrels)
set(sweep_statistics_AutoreifenMiniGame tireRollDistance)
set(sweep_statistics_EisenbahnMiniGame lapsOfTheTrain)
set(sweep_statistics_AirhockeyMiniGame totalHitsFromPaddlesWithPuck)
set(sweep_statistics_SpaghettiMiniGame numOfBrokenSpaghettis)
set(sweep_statistics_WasIstDasMiniGame wrongAnswers totalBuzzPhotoTime averageTimeToBuzzForPhoto)
set(sweep_quiz_games ToveskMiniGame AutokennzeichenMiniGame SchaetzenMiniGame KopfrechnenMiniGame WoLiegtWasMiniGame
                     FehlerbilderMiniGame FremdsprachenMiniGame WerWeissMehrMiniGame WerLuegtMiniGame
                     BuchstabensalatMiniGame KofferPackenMiniGame SortierenMiniGame StimmtsMiniGame)
foreach(quiz IN LISTS sweep_quiz_games)
  set(sweep_statistics_${quiz} wrongAnswers totalSecondsFromBuzzingToAnswer)
endforeach()

separate_arguments(sweep_options UNIX_COMMAND "${SWEEP}")
file(MAKE_DIRECTORY "${OUTPUT}")
foreach(run first second)
  execute_process(COMMAND "${TOOL}" --all "--game=${GAME}" ${sweep_options} OUTPUT_FILE "${OUTPUT}/${GAME}-${run}.txt"
                  ERROR_FILE "${OUTPUT}/${GAME}-${run}.err" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(STRINGS "${OUTPUT}/${GAME}-${run}.txt" summaries REGEX "^sweep ")
    list(JOIN summaries "\n" summaries)
    message(FATAL_ERROR "the sweep of ${GAME} ended with status ${status}:\n${summaries}\n(${OUTPUT}/${GAME}-${run}.txt)")
  endif()
endforeach()
file(READ "${OUTPUT}/${GAME}-first.txt" first)
file(READ "${OUTPUT}/${GAME}-second.txt" second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two sweeps of ${GAME} with one seed differ: ${OUTPUT}/${GAME}-first.txt, ${OUTPUT}/${GAME}-second.txt")
endif()

# Fails unless every name the transcript gives after the prefix (" statistic ", " voice ID_") is listed.
function(sweep_expect_listed prefix listed problem)
  string(REGEX MATCHALL "${prefix}[A-Za-z0-9_]+ " lines "${first}")
  list(REMOVE_DUPLICATES lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "${prefix}([A-Za-z0-9_]+) " "\\1" name "${line}")
    if(NOT name IN_LIST listed)
      message(FATAL_ERROR "${GAME} ${problem}: '${name}' in ${OUTPUT}/${GAME}-first.txt")
    endif()
  endforeach()
endfunction()

sweep_expect_listed(" statistic " "numOfIngameSkips;${sweep_statistics_${GAME}}" "changed a statistic it does not count")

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
sweep_expect_listed(" voice ID_" "${voices}" "asked for a voice-over that no table describes (ID_)")
