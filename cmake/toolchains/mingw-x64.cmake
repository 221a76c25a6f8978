# 64-bit Windows (x64) with Debian's MinGW-w64: cmake --toolchain cmake/toolchains/mingw-x64.cmake
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(WINKOVA_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
