# What a Windows build needs beyond the toolchain file: the resource compiler, GoogleTest
# cross-built from Debian's sources (found by find_package(GTest) as an installed one would
# be), and what makes winkova.dll a Windows DLL.
enable_language(RC)
# The DLLs, the tests and the example in one folder, where Windows finds the DLLs they load.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(WINKOVA_WINDOWS_ARCH x86)
else()
  set(WINKOVA_WINDOWS_ARCH x64)
endif()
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

# The DLL's name as callers load it (winkova.dll), its exports named by the module-definition
# file that scripts/gen-api writes from the header, and the message catalogue as its string
# table, written from resources/messages.tsv.
function(winkova_windows_dll target)
  set(def ${CMAKE_BINARY_DIR}/generated/winkova.def)
  add_custom_command(OUTPUT ${def}
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/gen-api
                             --def ${WINKOVA_WINDOWS_ARCH} ${def}
                     DEPENDS ${CMAKE_SOURCE_DIR}/include/winkova.h ${CMAKE_SOURCE_DIR}/scripts/gen-api
                     VERBATIM)
  set(rc ${CMAKE_BINARY_DIR}/generated/messages.rc)
  add_custom_command(OUTPUT ${rc}
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/gen-string-table
                             ${rc} ${CMAKE_SOURCE_DIR}/resources/messages.tsv
                     DEPENDS ${CMAKE_SOURCE_DIR}/resources/messages.tsv
                             ${CMAKE_SOURCE_DIR}/scripts/gen-string-table
                     VERBATIM)
  target_sources(${target} PRIVATE ${def} ${rc})
  # The import library for MinGW callers: their objects name the x86 functions with their
  # argument bytes (K_Print_Out@4), which the exports drop.
  set(import_def ${CMAKE_BINARY_DIR}/generated/winkova-import.def)
  add_custom_command(OUTPUT ${import_def}
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/gen-api
                             --import-def ${WINKOVA_WINDOWS_ARCH} ${import_def}
                     DEPENDS ${CMAKE_SOURCE_DIR}/include/winkova.h ${CMAKE_SOURCE_DIR}/scripts/gen-api
                     VERBATIM)
  add_custom_target(${target}_import_def DEPENDS ${import_def})
  add_dependencies(${target} ${target}_import_def)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_DLLTOOL} --kill-at -d ${import_def} -D $<TARGET_FILE_NAME:${target}>
                             -l $<TARGET_LINKER_FILE:${target}>
                     VERBATIM)
  set_target_properties(${target} PROPERTIES PREFIX "")
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL ${WINKOVA_NO_UNDEFINED})
endfunction()
