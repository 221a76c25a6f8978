# Installation: the libraries with their versioned names, the headers, the pkg-config file
# and the CMake package.
include(CMakePackageConfigHelpers)

install(TARGETS winkova kovaport EXPORT WinkovaTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/include/winkova.h ${CMAKE_SOURCE_DIR}/portlib/include/kovaport.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# The pkg-config file names the prefix the tree is installed to (cmake --install --prefix
# included), so it is written at install time.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(WINKOVA_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  set(WINKOVA_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(WINKOVA_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
  set(WINKOVA_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# The prefix, and the run path that lets a program linked with `pkg-config --libs` start
# without LD_LIBRARY_PATH, are filled in by the install step (cmake/WritePkgConfig.cmake).
set(WINKOVA_PC_PREFIX_AT_INSTALL "@WINKOVA_PC_PREFIX@")
set(WINKOVA_PC_RPATH_AT_INSTALL "@WINKOVA_PC_RPATH@")
configure_file(${CMAKE_SOURCE_DIR}/cmake/winkova.pc.in ${CMAKE_BINARY_DIR}/winkova.pc.in @ONLY)
install(CODE "
  set(WINKOVA_PC_TEMPLATE \"${CMAKE_BINARY_DIR}/winkova.pc.in\")
  set(WINKOVA_PC_OUTPUT \"${CMAKE_BINARY_DIR}/winkova.pc\")
  set(WINKOVA_PC_LIBDIR_SETTING \"${CMAKE_INSTALL_LIBDIR}\")
  set(WINKOVA_PC_WITH_RPATH ${WINKOVA_RELOCATABLE})
  set(WINKOVA_PC_SYSTEM_LIBDIRS \"${CMAKE_C_IMPLICIT_LINK_DIRECTORIES}\")
")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/WritePkgConfig.cmake)
install(FILES ${CMAKE_BINARY_DIR}/winkova.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(WINKOVA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Winkova)
install(EXPORT WinkovaTargets NAMESPACE Winkova:: DESTINATION ${WINKOVA_CMAKE_DIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/WinkovaConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/WinkovaConfig.cmake
                              INSTALL_DESTINATION ${WINKOVA_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/WinkovaConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/WinkovaConfig.cmake ${CMAKE_BINARY_DIR}/WinkovaConfigVersion.cmake
        DESTINATION ${WINKOVA_CMAKE_DIR})

# The overview manual page of the C library, winkova(3).
configure_file(${CMAKE_SOURCE_DIR}/docs/man/winkova.3.in ${CMAKE_BINARY_DIR}/winkova.3 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/winkova.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)
# A page per export and per family, generated from the header by scripts/gen-api.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/man/man3/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
        FILES_MATCHING PATTERN "*.3")
