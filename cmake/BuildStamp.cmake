# Stamps a program with the build machine, date and source version after every link (tools/buildstamp).
#
#   velmora_stamp_build(velmora)
function(velmora_stamp_build target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DEXECUTABLE=$<TARGET_FILE:${target}>" "-DSTAMP_TOOL=$<TARGET_FILE:buildstamp>"
            "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" -P "${PROJECT_SOURCE_DIR}/tools/buildstamp/StampBuild.cmake"
    COMMENT "Stamping ${target} with its build information"
    VERBATIM)
  add_dependencies(${target} buildstamp)
endfunction()
