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

# The MSVC import libraries are made with LLVM's dlltool (Debian: llvm), which writes the short
# import members that a link with SafeSEH accepts.
find_program(WINKOVA_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-16 llvm-dlltool-15 llvm-dlltool-14
             REQUIRED)

# The DLLs are linked by LLVM's linker (Debian: lld) in its MinGW mode, which writes a PDB
# beside each: the form Windows debuggers read. MinGW's compiler gives DWARF, so the PDB holds
# the functions' names and places (public symbols), which give stack traces their names; the
# DWARF itself stays in the DLL for gdb until the release strips it into a file of its own.
find_program(WINKOVA_LLD NAMES ld.lld ld.lld-16 ld.lld-15 ld.lld-14 REQUIRED)
function(winkova_pdb target name)
  target_link_options(${target} PRIVATE -fuse-ld=lld
                      -Wl,--pdb=$<TARGET_FILE_DIR:${target}>/${name}.pdb)
endfunction()

# The import libraries of the DLL `library` (winkova or kovaport), both made after each link from
# the module-definition files that scripts/gen-api writes from the header: the MinGW one
# (lib<library>.dll.a, the target's linker file) and the MSVC one (<library>.lib beside it).
function(winkova_import_libraries target library)
  set(generated ${CMAKE_BINARY_DIR}/generated)
  set(mingw_def ${generated}/${library}-mingw.def)
  set(msvc_def ${generated}/${library}-msvc.def)
  set(header ${CMAKE_SOURCE_DIR}/include/winkova.h)
  if(library STREQUAL "kovaport")
    set(header ${CMAKE_SOURCE_DIR}/portlib/include/kovaport.h)
  endif()
  add_custom_command(OUTPUT ${mingw_def} ${msvc_def}
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/gen-api
                             --def ${library} mingw ${WINKOVA_WINDOWS_ARCH} ${mingw_def}
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/gen-api
                             --def ${library} msvc ${WINKOVA_WINDOWS_ARCH} ${msvc_def}
                     DEPENDS ${header} ${CMAKE_SOURCE_DIR}/scripts/gen-api
                     VERBATIM)
  add_custom_target(${target}_import_defs DEPENDS ${mingw_def} ${msvc_def})
  add_dependencies(${target} ${target}_import_defs)
  # x86: -k imports each name@N by the plain name the DLL exports.
  if(WINKOVA_WINDOWS_ARCH STREQUAL "x86")
    set(machine -m i386 -k)
  else()
    set(machine -m i386:x86-64)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_DLLTOOL} --kill-at -d ${mingw_def} -D ${library}.dll
                             -l $<TARGET_LINKER_FILE:${target}>
                     COMMAND ${WINKOVA_LLVM_DLLTOOL} ${machine} -d ${msvc_def} -D ${library}.dll
                             -l $<TARGET_LINKER_FILE_DIR:${target}>/${library}.lib
                     VERBATIM)
endfunction()

# The version resource of the DLL `name` (what Explorer's details, installers and
# GetFileVersionInfo read): the version of winkova.h, which both DLLs share, the copyright line
# of LICENSE.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE WINKOVA_RC_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) [0-9]+ " "" WINKOVA_RC_COMPANY "${WINKOVA_RC_COPYRIGHT}")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/LICENSE)
function(winkova_version_resource target name description)
  set(WINKOVA_RC_NAME ${name})
  set(WINKOVA_RC_DESCRIPTION ${description})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in
                 ${CMAKE_BINARY_DIR}/generated/${name}-version.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/${name}-version.rc)
endfunction()

# The DLL's name as callers load it (winkova.dll), its exports named by the module-definition
# file that scripts/gen-api writes from the header, its version resource, and the message
# catalogue as its string table, written from resources/messages.tsv.
function(winkova_windows_dll target)
  set(def ${CMAKE_BINARY_DIR}/generated/winkova.def)
  add_custom_command(OUTPUT ${def}
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/gen-api
                             --def winkova dll ${WINKOVA_WINDOWS_ARCH} ${def}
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
  winkova_version_resource(${target} winkova "Winkova label library: composes KOVA printer jobs")
  winkova_pdb(${target} winkova)
  winkova_import_libraries(${target} winkova)
  set_target_properties(${target} PROPERTIES PREFIX "")
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL ${WINKOVA_NO_UNDEFINED})
endfunction()

# kovaport.dll's module-definition file, shipped for callers' own tools: the DLL itself is
# linked with --kill-at, which gives the same plain names.
function(winkova_port_dll target)
  set(def ${CMAKE_BINARY_DIR}/generated/kovaport.def)
  add_custom_command(OUTPUT ${def}
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/gen-api
                             --def kovaport dll ${WINKOVA_WINDOWS_ARCH} ${def}
                     DEPENDS ${CMAKE_SOURCE_DIR}/portlib/include/kovaport.h
                             ${CMAKE_SOURCE_DIR}/scripts/gen-api
                     VERBATIM)
  add_custom_target(${target}_def ALL DEPENDS ${def})
  winkova_version_resource(${target} kovaport "Winkova port library: carries KOVA jobs to printers")
  winkova_pdb(${target} kovaport)
  winkova_import_libraries(${target} kovaport)
endfunction()
