# Runs minigamerun (TOOL) over the sample minigames, writing the transcripts into OUTPUT, and fails unless:
# each sample game (the action game, and the quiz game with player one played by its autoplayer) reaches
# game over (status 0) with the same transcript, byte for byte, in two runs of one seed; another seed
# changes the quiz's transcript; a frame bound below the game's length ends the run unfinished with status
# 1; a side played by an input script takes its actions and a malformed script is refused with status 2;
# and an unknown game is refused with status 2 and the registered names.
file(MAKE_DIRECTORY "${OUTPUT}")
function(run_tool name expected)
  execute_process(COMMAND "${TOOL}" ${ARGN} OUTPUT_FILE "${OUTPUT}/${name}.txt" ERROR_FILE "${OUTPUT}/${name}.err"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL expected)
    message(FATAL_ERROR "minigamerun ${ARGN}: status ${result}, expected ${expected}: ${OUTPUT}/${name}.err")
  endif()
endfunction()
function(expect_text file text)
  file(READ "${OUTPUT}/${file}" content)
  string(FIND "${content}" "${text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${OUTPUT}/${file} lacks '${text}'")
  endif()
endfunction()

foreach(game action quiz)
  if(game STREQUAL "action")
    set(arguments --game=SampleAction01MiniGame --difficulty=2)
  else()
    set(arguments --game=SampleQuiz02MiniGame --p1=auto)
  endif()
  run_tool(${game}-first 0 ${arguments} --seed=7)
  run_tool(${game}-second 0 ${arguments} --seed=7)
  file(READ "${OUTPUT}/${game}-first.txt" first)
  file(READ "${OUTPUT}/${game}-second.txt" second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs of one seed differ: ${OUTPUT}/${game}-first.txt, ${OUTPUT}/${game}-second.txt")
  endif()
  foreach(text "000000 0.0000 minigame enters INTRO" "minigame enters READY UP" "minigame event MINIGAME_EVENT_READY_UP_FINISHED"
               "minigame enters FINAL WIDESHOT" "minigame enters GAME OVER" " minigame over winner " " summary frames ")
    expect_text(${game}-first.txt "${text}")
  endforeach()
endforeach()
expect_text(action-first.txt "points 3 9")
expect_text(quiz-first.txt "minigame enters ANSWER")

run_tool(quiz-other 0 --game=SampleQuiz02MiniGame --p1=auto --seed=8)
file(READ "${OUTPUT}/quiz-other.txt" other)
file(READ "${OUTPUT}/quiz-first.txt" first)
if(first STREQUAL other)
  message(FATAL_ERROR "another seed gave the same transcript: ${OUTPUT}/quiz-other.txt")
endif()

# Player one played by a script: it buzzes half a second into every question and gives answer 2.
file(WRITE "${OUTPUT}/buzz.script" "on \"minigame enters QUESTION\" every after 30 action 0x40574007 0 1\n"
                                   "on \"minigame enters ANSWER\" every after 2 action 0x40554005 0 1 for 2\n")
run_tool(scripted 0 --game=SampleQuiz02MiniGame "--p1=script:${OUTPUT}/buzz.script" --seed=7)
expect_text(scripted.txt "script line 1: action 0x40574007 0 1")
expect_text(scripted.txt "script line 2: action 0x40554005 0 1 for 2")
file(WRITE "${OUTPUT}/broken.script" "at 1 action 0x40574007 9 1\n")
run_tool(broken 2 --game=SampleQuiz02MiniGame "--p1=script:${OUTPUT}/broken.script")
expect_text(broken.err "broken.script:1: an action gives a controller from 0 to 3 and a value")

run_tool(bounded 1 --game=SampleAction01MiniGame --max-frames=600)
expect_text(bounded.txt "summary frames 600 seconds 10.0000 points ")
expect_text(bounded.txt " unfinished in ")
expect_text(bounded.err "frame bound of 600 frames came first, in the state '")

run_tool(unknown 2 --game=NoSuchMiniGame)
expect_text(unknown.err "Factory: could not create \"NoSuchMiniGame\"")
expect_text(unknown.err "SampleQuiz08MiniGame (sample)")
