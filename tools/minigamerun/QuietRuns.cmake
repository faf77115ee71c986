# Runs minigamerun (TOOL) as the show plays its games on the sample data, writing into OUTPUT, and fails
# unless every run ends with status 0 and writes nothing on standard error, as the show writes nothing
# there for the same games: one game between two human sides (both contestants, their arms and the
# presenter), one against the host, and the games with materials of their own left in the middle.
file(MAKE_DIRECTORY "${OUTPUT}")
function(quiet_run name)
  execute_process(COMMAND "${TOOL}" ${ARGN} OUTPUT_FILE "${OUTPUT}/${name}.txt" ERROR_FILE "${OUTPUT}/${name}.err"
                  RESULT_VARIABLE result)
  file(READ "${OUTPUT}/${name}.err" errors)
  if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "minigamerun ${ARGN}: status ${result}, and on standard error:\n${errors}")
  endif()
endfunction()

quiet_run(two-players --game=KerzenAnzuendenMiniGame --tryout --p1=auto --p2=auto --render-every=4)
quiet_run(host --game=KartenduellMiniGame --tryout --p1=auto --render-every=4)
quiet_run(exits --exits --tryout --moments=1 --seed=3 --render-every=4 --game=KerzenAnzuendenMiniGame,KartenduellMiniGame
          --other=SampleAction01MiniGame)
