# Stamps a linked program with the build machine, the build date and, when the sources are a git
# checkout, the source version (the number of commits up to HEAD). Run after linking:
#
#   cmake -DEXECUTABLE=<program> -DSTAMP_TOOL=<buildstamp> -DSOURCE_DIR=<sources> -P StampBuild.cmake
cmake_host_system_information(RESULT machine QUERY HOSTNAME)
string(TIMESTAMP date "%Y/%m/%d %H:%M")
set(fields machine "${machine}" date "${date}")

find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-list --count HEAD
    OUTPUT_VARIABLE revision
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_result
    ERROR_QUIET)
  if(git_result EQUAL 0 AND revision MATCHES "^[0-9]+$")
    list(APPEND fields source-version "${revision}")
  endif()
endif()

execute_process(COMMAND "${STAMP_TOOL}" "${EXECUTABLE}" ${fields} RESULT_VARIABLE stamp_result)
if(NOT stamp_result EQUAL 0)
  message(FATAL_ERROR "Stamping ${EXECUTABLE} failed")
endif()
