# Cross build for Windows with Debian's mingw-w64 (POSIX thread model), for the
# processor given as TACHO_WINDOWS_PROCESSOR: x86_64 (64-bit, the default) or
# i686 (32-bit). The programs link the C and C++ runtimes statically, so they run
# without extra DLLs, under wine here or on a Windows machine; the C runtime is
# msvcrt.dll, which every Windows has without updates.
set(TACHO_WINDOWS_PROCESSOR x86_64 CACHE STRING "Processor of the Windows build: x86_64 or i686")
set_property(CACHE TACHO_WINDOWS_PROCESSOR PROPERTY STRINGS x86_64 i686)
if(NOT TACHO_WINDOWS_PROCESSOR MATCHES "^(x86_64|i686)$")
  message(FATAL_ERROR "TACHO_WINDOWS_PROCESSOR is ${TACHO_WINDOWS_PROCESSOR}, not x86_64 or i686")
endif()
# The checks CMake compiles while it configures read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TACHO_WINDOWS_PROCESSOR)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TACHO_WINDOWS_PROCESSOR})

set(TACHO_MINGW_TRIPLE ${TACHO_WINDOWS_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${TACHO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TACHO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TACHO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TACHO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Subsystem version 6.1: the program file asks for Windows 7 and nothing newer.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -static-libgcc -static-libstdc++ -Wl,--major-subsystem-version,6,--minor-subsystem-version,1")

# ctest (and test discovery) start the .exe files through wine: the 64-bit
# loader for 64-bit programs, the 32-bit one (Debian: wine32) for 32-bit ones.
if(TACHO_WINDOWS_PROCESSOR STREQUAL x86_64)
  find_program(TACHO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
else()
  find_program(TACHO_WINE NAMES wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
endif()
if(TACHO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TACHO_WINE})
endif()
