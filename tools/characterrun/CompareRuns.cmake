# Runs characterrun (TOOL) twice over the sample data (DATA), writing both transcripts into OUTPUT, and
# fails unless both runs succeed, the transcripts are equal byte for byte, and the character got through
# its script: by default the sample character's states, a transition and a refused request appear and
# it was drawn deformed every frame; with MODE=clips a contestant played, queued and cross-faded clips,
# its events fired and a clip it never registered was refused.
file(MAKE_DIRECTORY "${OUTPUT}")
set(arguments "")
if(MODE STREQUAL "clips")
  set(arguments "--character=StrongGuy")
endif()
foreach(run first second)
  execute_process(COMMAND "${TOOL}" ${arguments} "${DATA}" OUTPUT_FILE "${OUTPUT}/${run}.txt" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "characterrun failed (${result}) in the ${run} run")
  endif()
endforeach()
file(READ "${OUTPUT}/first.txt" first)
file(READ "${OUTPUT}/second.txt" second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the transcripts of two runs differ: ${OUTPUT}/first.txt, ${OUTPUT}/second.txt")
endif()
if(MODE STREQUAL "clips")
  set(expected "0000 play stand01 cut" "0000 clock 0.0167 controls stand01:1.0000 jaw:0.0000"
               "standWin:" "standWinIdle:1.0000" "events won" "jaw:0.9000" "buzzerStressedHit:"
               "events buzzed" "thinkNormal:" "events thought" "0240 play missing fade: refused" "0419 ")
else()
  set(expected "0000 state Idle pose" "transition StartMoving" "state Locomotion" "request Cheer: refused"
               "state Think" "0419 " "0419 drawn 2 draws " "vertex buffer locked 1 unlocked 1, vertices")
endif()
foreach(text ${expected})
  string(FIND "${first}" "${text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the transcript lacks '${text}': ${OUTPUT}/first.txt")
  endif()
endforeach()
