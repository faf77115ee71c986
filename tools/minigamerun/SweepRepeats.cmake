# Runs the sweep of one game (minigamerun --all --game=GAME, TOOL) twice with one seed, writing the
# transcripts into OUTPUT, and fails unless both runs reach the end of every game (status 0) with the
# same transcript, byte for byte, and every statistic the transcript writes is one its game changes:
# the scene skips of every game, and the game's own below (each game's description of what it counts);
# every voice-over the game asks for is described in the common voice-over table or the game's own
# (under DATA, the sample data's "DvdPc/Common/MiniGames"), and every tutorial page it shows is a row of
# the tutorial sheet there.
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

set(allowed numOfIngameSkips ${sweep_statistics_${GAME}})
string(REGEX MATCHALL " statistic [A-Za-z]+ " written "${first}")
list(REMOVE_DUPLICATES written)
foreach(line IN LISTS written)
  string(REGEX REPLACE " statistic ([A-Za-z]+) " "\\1" name "${line}")
  if(NOT name IN_LIST allowed)
    message(FATAL_ERROR "${GAME} changed the statistic '${name}', which it does not count: ${OUTPUT}/${GAME}-first.txt")
  endif()
endforeach()

# The first column of the tables' rows.
function(sweep_table_ids out)
  set(ids "")
  foreach(table IN LISTS ARGN)
    file(STRINGS "${table}" rows ENCODING UTF-8)
    foreach(row IN LISTS rows)
      string(REGEX MATCH "^[^;]*" id "${row}")
      list(APPEND ids "${id}")
    endforeach()
  endforeach()
  set(${out} "${ids}" PARENT_SCOPE)
endfunction()

file(GLOB voice_tables "${DATA}/${GAME}/VoiceOvers/*.csv")
sweep_table_ids(voices "${DATA}/Common/General.csv" ${voice_tables})
string(REGEX MATCHALL " voice ID_[A-Za-z0-9_]+ " asked "${first}")
list(REMOVE_DUPLICATES asked)
foreach(line IN LISTS asked)
  string(REGEX REPLACE " voice ID_([A-Za-z0-9_]+) " "\\1" name "${line}")
  if(NOT name IN_LIST voices)
    message(FATAL_ERROR "${GAME} asked for the voice-over ID_${name}, which neither General.csv nor its own table describes")
  endif()
endforeach()

sweep_table_ids(pages "${DATA}/IngameTutorials.csv")
string(REGEX MATCHALL " tutorial show [0-9 ]+\n" shown "${first}")
list(REMOVE_DUPLICATES shown)
foreach(line IN LISTS shown)
  string(REGEX MATCHALL "[0-9]+" ids "${line}")
  foreach(id IN LISTS ids)
    if(NOT id IN_LIST pages)
      message(FATAL_ERROR "${GAME} showed the tutorial page ${id}, which IngameTutorials.csv lacks")
    endif()
  endforeach()
endforeach()
