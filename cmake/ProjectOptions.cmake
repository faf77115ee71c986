# Build options and the compile flags every target shares.

option(VELMORA_WERROR "Treat compiler warnings as errors" OFF)
option(VELMORA_BUILD_TESTS "Build the unit tests" ON)
option(VELMORA_BUILD_BENCHMARKS "Build the benchmarks" OFF)
option(VELMORA_FUZZ "Build the libFuzzer targets in fuzz/ (clang only; see scripts/fuzz.sh)" OFF)
option(VELMORA_SYSTEM_ALLOCATOR "Back the engine heaps with the C library (keeps the heap bookkeeping)" OFF)
set(VELMORA_SANITIZE "" CACHE STRING "Sanitizers to build with: empty, 'address' (address + undefined) or 'thread'")
set_property(CACHE VELMORA_SANITIZE PROPERTY STRINGS "" address thread)

# A compiler cache when the machine has one. It hashes paths relative to the clone (and not the build
# folder's own path), so a fresh clone in another folder hits what this one cached. The sloppiness lets
# it cache the files compiled with the tests' precompiled header.
find_program(VELMORA_CCACHE ccache)
if(VELMORA_CCACHE)
  set(launcher env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
      "${VELMORA_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# RelWithDebInfo is the configuration the tests and fuzz targets are built in, so it is built for a
# fast build and test run: line tables only (-g1: file and line in a failing test's backtrace, the
# sanitizers' reports and a debugger), and the optimisation level that measured fastest over compiling
# plus running the tests. Flags chosen by hand in a build folder are kept.
foreach(language C CXX)
  if(CMAKE_${language}_FLAGS_RELWITHDEBINFO STREQUAL "-O2 -g -DNDEBUG")
    set(CMAKE_${language}_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG" CACHE STRING
        "Flags used by the compiler during RelWithDebInfo builds (the tests)" FORCE)
  endif()
endforeach()

add_library(velmora_options INTERFACE)
target_compile_options(velmora_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  # Float results must match the reference numbers bit for bit: no contraction into FMA, no fast-math.
  -ffp-contract=off -fno-fast-math
  # Allocation never throws; operator new may return null and callers test it.
  -fcheck-new)
# A faster linker when the machine has one (scripts/install-deps.sh installs lld): lld, else mold. mold
# 1.10 (Debian 12's) can place a small thread-local block at the end of a page, outside the writable
# segment, and still mark it read-only after relocation: the loader's mprotect then fails and the
# program does not start ("cannot apply additional memory protection after relocation").
include(CheckLinkerFlag)
foreach(linker lld mold)
  check_linker_flag(CXX "-fuse-ld=${linker}" VELMORA_LINKER_${linker})
  if(VELMORA_LINKER_${linker})
    target_link_options(velmora_options INTERFACE "-fuse-ld=${linker}")
    break()
  endif()
endforeach()
# Programs export their symbols so that crash reports and the fatal-error screen can name functions.
target_link_options(velmora_options INTERFACE -rdynamic)
if(VELMORA_WERROR)
  target_compile_options(velmora_options INTERFACE -Werror)
endif()

if(VELMORA_SANITIZE STREQUAL "address")
  target_compile_options(velmora_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velmora_options INTERFACE -fsanitize=address,undefined)
elseif(VELMORA_SANITIZE STREQUAL "thread")
  target_compile_options(velmora_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(velmora_options INTERFACE -fsanitize=thread)
elseif(NOT VELMORA_SANITIZE STREQUAL "")
  message(FATAL_ERROR "Unknown VELMORA_SANITIZE value '${VELMORA_SANITIZE}'")
endif()

if(VELMORA_FUZZ)
  # Coverage instrumentation for libFuzzer in every library; the fuzz targets link the fuzzer itself.
  target_compile_options(velmora_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# AddressSanitizer only sees buffers the C library hands out, so its configuration uses the system allocator.
if(VELMORA_SYSTEM_ALLOCATOR OR VELMORA_SANITIZE STREQUAL "address")
  target_compile_definitions(velmora_options INTERFACE VELMORA_SYSTEM_ALLOCATOR)
endif()

find_package(Threads REQUIRED)
target_link_libraries(velmora_options INTERFACE Threads::Threads)
