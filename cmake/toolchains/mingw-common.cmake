# The frame shared by the MinGW-w64 toolchain files: the including file sets WINKOVA_MINGW_TRIPLE
# (i686-w64-mingw32 or x86_64-w64-mingw32) first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 6.1)

# The -posix compilers: the win32 thread model has no std::thread or std::mutex.
set(CMAKE_C_COMPILER ${WINKOVA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WINKOVA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${WINKOVA_MINGW_TRIPLE}-windres)
set(CMAKE_DLLTOOL ${WINKOVA_MINGW_TRIPLE}-dlltool CACHE FILEPATH "")
set(CMAKE_AR ${WINKOVA_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${WINKOVA_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${WINKOVA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime linked statically (libgcc, libstdc++, winpthread), so that the DLLs and programs
# need no MinGW DLLs beside them.
set(WINKOVA_MINGW_STATIC "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${WINKOVA_MINGW_STATIC}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${WINKOVA_MINGW_STATIC}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${WINKOVA_MINGW_STATIC}")

# Test programs run under Wine (CTest and gtest discovery go through it).
find_program(WINKOVA_WINE wine)
if(WINKOVA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINKOVA_WINE})
endif()
