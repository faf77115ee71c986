# One static library per subsystem folder. Sources are all .cpp files below the folder; the include
# root is the project root, so headers are included as "foundation/math/Vector3.h".
#
#   velmora_subsystem(foundation DEPENDS platform)
function(velmora_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBRARIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    set(scope PUBLIC)
    # Classes register with their factories and registries from static initialisers in their own files,
    # which nothing else may name; so every program takes the whole library, not only what it refers to.
    # One option group per library: CMake folds repeated single options, which would leave every
    # library but the first of a link line to the archive rules.
    target_link_options(${name} INTERFACE "SHELL:LINKER:--whole-archive $<TARGET_FILE:${name}> LINKER:--no-whole-archive")
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  set_property(GLOBAL APPEND PROPERTY VELMORA_SUBSYSTEMS ${name})
  target_include_directories(${name} ${scope} "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} ${scope} velmora_options ${ARG_DEPENDS} ${ARG_LIBRARIES})
endfunction()

# One test program per subsystem: tests/<folder>/**/*.cpp, linked with the test support library, whose
# precompiled GoogleTest and GoogleMock headers it reuses. CTest runs it in parts (cmake/TestPrograms.cmake).
#
#   velmora_subsystem_tests(foundation)
function(velmora_subsystem_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "${name}_tests")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${name} velmora_test_support)
  target_precompile_headers(${target} REUSE_FROM velmora_test_support)
  velmora_add_test_program(${target})
endfunction()
