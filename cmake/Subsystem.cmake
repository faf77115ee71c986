# One static library per subsystem folder. Sources are all .cpp files below the folder; the include
# root is the project root, so headers are included as "foundation/math/Vector3.h".
#
#   velmora_subsystem(foundation DEPENDS platform)
#
# Classes register with their factories and registries from static initialisers in their own files,
# which nothing else may name; so every program takes each subsystem library whole, not only the members
# it refers to. The name of a subsystem (what programs and other subsystems link) is an interface target
# that links its archive, <name>_archive, as a whole archive. Linking the archive in exactly one place
# keeps that intact: the linker flags of a library cannot be dropped as repeats of another's, and no
# program can take the same archive both whole and in part. Properties of the archive's own compilation
# go on <name>_archive.
function(velmora_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBRARIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} INTERFACE)
  set_property(GLOBAL APPEND PROPERTY VELMORA_SUBSYSTEMS ${name})
  target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} INTERFACE velmora_options ${ARG_DEPENDS} ${ARG_LIBRARIES})
  if(sources)
    add_library(${name}_archive STATIC ${sources} ${headers})
    set_target_properties(${name}_archive PROPERTIES OUTPUT_NAME ${name})
    target_include_directories(${name}_archive PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name}_archive PUBLIC velmora_options ${ARG_DEPENDS} ${ARG_LIBRARIES})
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
  endif()
endfunction()

# Links a program exactly like the game: every subsystem library, whole, and the engine's default
# resources. The game and the test program that checks the game's registrations both use it.
#
#   velmora_link_game_libraries(velmora)
function(velmora_link_game_libraries target)
  get_property(subsystems GLOBAL PROPERTY VELMORA_SUBSYSTEMS)
  target_link_libraries(${target} PRIVATE ${subsystems} default_resources)
endfunction()

# One test program per subsystem: tests/<folder>/**/*.cpp, linked with the test support library, whose
# precompiled GoogleTest and GoogleMock headers it reuses. CTest runs it in parts (cmake/TestPrograms.cmake).
#
# Loading the precompiled header and instantiating GoogleTest's templates costs more than most test files
# themselves, so the files are compiled VELMORA_TEST_BATCH at a time, each batch as one source (a unity
# build). Within a test program, names at file scope (also in anonymous namespaces) must therefore differ
# between files; shared helpers belong in tests/support/. A batch size of 1 compiles file by file.
#
#   velmora_subsystem_tests(foundation)
set(VELMORA_TEST_BATCH 16 CACHE STRING "Test files compiled together as one source (1: each on its own)")

function(velmora_subsystem_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "${name}_tests")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${name} velmora_test_support)
  target_precompile_headers(${target} REUSE_FROM velmora_test_support)
  velmora_batch_test_sources(${target})
  velmora_add_test_program(${target})
endfunction()

# Compiles a test program's files in batches of VELMORA_TEST_BATCH (see above). A test fixture in an
# anonymous namespace is fine in a batch, though the compiler would take the batched file for a header
# and warn that the test's class uses it.
function(velmora_batch_test_sources target)
  if(VELMORA_TEST_BATCH GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_TEST_BATCH})
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
