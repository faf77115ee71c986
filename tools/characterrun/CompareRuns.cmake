# Runs characterrun (TOOL) twice over the sample data (DATA), writing both transcripts into OUTPUT, and
# fails unless both runs succeed, the transcripts are equal byte for byte, and the character got through
# its script (states, a transition and a refused request appear) and was drawn deformed every frame.
file(MAKE_DIRECTORY "${OUTPUT}")
foreach(run first second)
  execute_process(COMMAND "${TOOL}" "${DATA}" OUTPUT_FILE "${OUTPUT}/${run}.txt" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "characterrun failed (${result}) in the ${run} run")
  endif()
endforeach()
file(READ "${OUTPUT}/first.txt" first)
file(READ "${OUTPUT}/second.txt" second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the transcripts of two runs differ: ${OUTPUT}/first.txt, ${OUTPUT}/second.txt")
endif()
foreach(expected "0000 state Idle pose" "transition StartMoving" "state Locomotion" "request Cheer: refused"
                 "state Think" "0419 " "0419 drawn 2 draws " "vertex buffer locked 1 unlocked 1, vertices")
  string(FIND "${first}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the transcript lacks '${expected}': ${OUTPUT}/first.txt")
  endif()
endforeach()
