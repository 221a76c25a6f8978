# What a Windows build needs beyond the toolchain file: GoogleTest cross-built from Debian's
# sources, found by find_package(GTest) as an installed one would be.
if(WINKOVA_TESTS)
  set(WINKOVA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${WINKOVA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # The targets exist already: the package file only has to say so.
  file(WRITE ${CMAKE_BINARY_DIR}/gtest-package/GTestConfig.cmake "set(GTest_FOUND TRUE)\n")
  set(GTest_DIR ${CMAKE_BINARY_DIR}/gtest-package CACHE PATH "" FORCE)
endif()
