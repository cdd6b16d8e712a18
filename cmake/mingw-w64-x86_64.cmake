# Cross-compiling the Windows programs on Debian with mingw-w64 (GCC 12, the
# posix threads variant, whose libstdc++ has std::thread and friends).
#
#   cmake --preset windows
#
# Every executable is linked statically, so that a player copies one .exe and
# needs no libstdc++, libgcc or winpthread DLL beside it. The tests run under
# wine, in a wine prefix of the build's own.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORVEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORVEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVEL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUORVEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs what the build made: the tests, and GoogleTest's listing of them.
# Its prefix lives in the build folder, so a fresh build starts a fresh wine
# and nothing outside the build is touched.
find_program(QUORVEL_WINE NAMES wine64 wine)
find_program(QUORVEL_WINESERVER NAMES wineserver64 wineserver)
if(QUORVEL_WINE AND QUORVEL_WINESERVER)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-emulator.sh
      ${CMAKE_BINARY_DIR}/wine-prefix ${QUORVEL_WINE} ${QUORVEL_WINESERVER})
endif()
