# The libraries from the system: zlib, libpng and libdw (with the compression libraries it reads
# debug information with). Their static archives are linked where the system has them: every shared
# object a program loads costs its start a mapping, its relocations and the pages they write.
# Defines ZLIB::ZLIB, PNG::PNG and velmora_libdw.

set(static_archives)
foreach(name z png16 dw elf bz2 lzma)
  find_library(VELMORA_STATIC_LIB${name} lib${name}.a)
  list(APPEND static_archives ${VELMORA_STATIC_LIB${name}})
endforeach()
if(static_archives MATCHES "NOTFOUND")
  set(static_archives)
endif()

if(static_archives)
  # FindZLIB and FindPNG take a library given beforehand as it is (these variables hide what an earlier
  # configure cached).
  foreach(variable ZLIB_LIBRARY ZLIB_LIBRARY_RELEASE)
    set(${variable} ${VELMORA_STATIC_LIBz})
  endforeach()
  foreach(variable PNG_LIBRARY PNG_LIBRARY_RELEASE)
    set(${variable} ${VELMORA_STATIC_LIBpng16})
  endforeach()
endif()
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)

add_library(velmora_libdw INTERFACE)
if(static_archives)
  # In the order of libdw's static link (pkg-config --static --libs libdw).
  target_link_libraries(velmora_libdw INTERFACE ${VELMORA_STATIC_LIBdw} ${VELMORA_STATIC_LIBbz2} ${VELMORA_STATIC_LIBelf}
                        ZLIB::ZLIB ${VELMORA_STATIC_LIBlzma} Threads::Threads)
  find_path(LIBDW_INCLUDE_DIR elfutils/libdwfl.h REQUIRED)
  target_include_directories(velmora_libdw INTERFACE ${LIBDW_INCLUDE_DIR})
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBDW REQUIRED IMPORTED_TARGET libdw)
  target_link_libraries(velmora_libdw INTERFACE PkgConfig::LIBDW)
endif()
