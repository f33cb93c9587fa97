# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix thread model):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
# Also the toolchain of the Qt for Windows that scripts/qt-windows.sh builds. Programs use the
# compiler's runtime DLLs, shared with Qt's (libstdc++, libgcc, winpthread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MORVELA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MORVELA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MORVELA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MORVELA_MINGW_TRIPLET}-windres)
set(CMAKE_STRIP /usr/bin/${MORVELA_MINGW_TRIPLET}-strip CACHE FILEPATH "strip for Windows binaries")

set(CMAKE_FIND_ROOT_PATH /usr/${MORVELA_MINGW_TRIPLET})
# Libraries built for Windows outside the toolchain's root (Qt for Windows, given as
# CMAKE_PREFIX_PATH) are roots of their own, or the searches below would never look there.
if(CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A test program built for Windows cannot run while the project builds: its tests are listed
# when ctest runs, through Wine where Wine is installed.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
find_program(MORVELA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(MORVELA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MORVELA_WINE})
endif()
