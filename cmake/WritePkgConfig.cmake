# Install step: writes winkova.pc for the prefix being installed to. A library folder outside
# the linker's own folders gets a run path in Libs, so that programs linked with
# `pkg-config --libs winkova` find the libraries when they start, from any prefix.
set(WINKOVA_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(libdir "${WINKOVA_PC_LIBDIR_SETTING}")
if(NOT IS_ABSOLUTE "${libdir}")
  set(libdir "${CMAKE_INSTALL_PREFIX}/${libdir}")
endif()
set(WINKOVA_PC_RPATH "")
list(FIND WINKOVA_PC_SYSTEM_LIBDIRS "${libdir}" system_libdir)
if(WINKOVA_PC_WITH_RPATH AND system_libdir EQUAL -1)
  set(WINKOVA_PC_RPATH "-Wl,-rpath,\${libdir} ")
endif()
configure_file("${WINKOVA_PC_TEMPLATE}" "${WINKOVA_PC_OUTPUT}" @ONLY)
