# One static library per subsystem folder. Sources are all .cpp files below the folder; the include
# root is the project root, so headers are included as "foundation/math/Vector3.h".
#
#   velmora_subsystem(foundation DEPENDS platform)
#
# Parsing the headers costs more than most source files themselves, so a library's files compile
# VELMORA_LIBRARY_BATCH at a time, each batch as one source that includes them (see velmora_batches).
# Within a library, names at file scope (also in anonymous namespaces and `static` ones), file-local
# macros and `using namespace` directives must therefore not clash between files. A batch size of 1
# compiles file by file; one large enough to hold the biggest library (-DVELMORA_LIBRARY_BATCH=1000)
# shows every clash at once.
#
# Classes register with their factories and registries from static initialisers in their own files,
# which nothing else may name; so every program takes each subsystem library whole, not only the members
# it refers to. The name of a subsystem (what programs and other subsystems link) is an interface target
# that links its archive, <name>_archive, as a whole archive. Linking the archive in exactly one place
# keeps that intact: the linker flags of a library cannot be dropped as repeats of another's, and no
# program can take the same archive both whole and in part. Properties of the archive's own compilation
# go on <name>_archive.
set(VELMORA_LIBRARY_BATCH 32 CACHE STRING "Library source files compiled together as one source (1: each on its own)")

function(velmora_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBRARIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} INTERFACE)
  set_property(GLOBAL APPEND PROPERTY VELMORA_SUBSYSTEMS ${name})
  target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} INTERFACE velmora_options ${ARG_DEPENDS} ${ARG_LIBRARIES})
  if(sources)
    velmora_batches(${name} "${sources}" ${VELMORA_LIBRARY_BATCH} batches)
    add_library(${name}_archive STATIC ${sources} ${batches} ${headers})
    set_target_properties(${name}_archive PROPERTIES OUTPUT_NAME ${name})
    target_include_directories(${name}_archive PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name}_archive PUBLIC velmora_options ${ARG_DEPENDS} ${ARG_LIBRARIES})
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
  endif()
endfunction()

# Compiles the .cpp files of a tool's target (a program or library of several files) in batches like a
# library's own (VELMORA_LIBRARY_BATCH). Called after the last of the target's sources is added; its files
# must then not be compiled on their own by another target of the same folder.
#
#   velmora_batch_target_sources(sampledata)
function(velmora_batch_target_sources target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(TRANSFORM sources PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]")
  velmora_batches(${target} "${sources}" ${VELMORA_LIBRARY_BATCH} batches)
  target_sources(${target} PRIVATE ${batches})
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
# themselves, so the files are compiled VELMORA_TEST_BATCH at a time, each batch as one source that
# includes them. Within a test program, names at file scope (also in anonymous namespaces) must therefore
# differ between files; shared helpers belong in tests/support/. A batch size of 1 compiles file by file.
#
#   velmora_subsystem_tests(foundation)
set(VELMORA_TEST_BATCH 32 CACHE STRING "Test files compiled together as one source (1: each on its own)")

function(velmora_subsystem_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "${name}_tests")
  velmora_batches(${target} "${sources}" ${VELMORA_TEST_BATCH} batches)
  add_executable(${target} ${sources} ${batches})
  target_link_libraries(${target} PRIVATE ${name} velmora_test_support)
  target_precompile_headers(${target} REUSE_FROM velmora_test_support)
  velmora_add_test_program(${target})
endfunction()

# Writes the batch sources of a library or test program (see above), SIZE files each, into the build
# folder and marks the files as included rather than compiled. A batch includes its files by their path
# from the project root, so its text is the same in every clone and a compiler cache shared between
# clones hits it (CMake's own unity sources name the files by absolute path). A type in an anonymous
# namespace (a test fixture, a file's helper) is fine in a batch, though the compiler would take the
# batched file for a header and warn that a class of external linkage uses it. The files of a folder
# stay together, in the order of their paths.
#
#   velmora_batches(foundation "${sources}" ${VELMORA_LIBRARY_BATCH} batches)
function(velmora_batches target sources size out)
  if(size LESS_EQUAL 1)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  list(LENGTH sources count)
  set(batches "")
  set(first 0)
  while(first LESS count)
    list(SUBLIST sources ${first} ${size} members)
    set(text "// Generated by velmora_batches: these files compile as one source.\n")
    foreach(member ${members})
      file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${member}")
      string(APPEND text "#include \"${relative}\"\n")
    endforeach()
    math(EXPR number "${first} / ${size}")
    string(REPLACE "/" "_" stem "${target}")
    set(batch "${CMAKE_CURRENT_BINARY_DIR}/${stem}_batch_${number}.cpp")
    file(CONFIGURE OUTPUT "${batch}" CONTENT "${text}" @ONLY)
    list(APPEND batches "${batch}")
    math(EXPR first "${first} + ${size}")
  endwhile()
  set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${batches} PROPERTIES
    COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
  set(${out} "${batches}" PARENT_SCOPE)
endfunction()
