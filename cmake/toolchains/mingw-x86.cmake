# 32-bit Windows (x86) with Debian's MinGW-w64: cmake --toolchain cmake/toolchains/mingw-x86.cmake
set(CMAKE_SYSTEM_PROCESSOR x86)
set(WINKOVA_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
