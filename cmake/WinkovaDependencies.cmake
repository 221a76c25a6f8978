# Libraries the library core links, each block owned by the subsystem that needs it.

# ----- Font engine: on Linux FreeType rasterises and fontconfig matches face names to installed
# fonts; on Windows the graphics device interface does both.
if(WIN32)
  target_link_libraries(winkova_core PUBLIC gdi32 user32)
else()
  # Their headers at build time; the libraries themselves are opened by their SONAMEs when the
  # first font is made (font_libraries.cpp), through the port library's loader, whose source
  # is compiled in here too.
  pkg_check_modules(WINKOVA_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  pkg_check_modules(WINKOVA_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  target_sources(winkova_core PRIVATE ${CMAKE_SOURCE_DIR}/portlib/src/posix/system_library.cpp)
  target_include_directories(winkova_core PRIVATE ${CMAKE_SOURCE_DIR}/portlib/src/posix
      $<TARGET_PROPERTY:PkgConfig::WINKOVA_FREETYPE,INTERFACE_INCLUDE_DIRECTORIES>
      $<TARGET_PROPERTY:PkgConfig::WINKOVA_FONTCONFIG,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(winkova_core PUBLIC ${CMAKE_DL_LIBS})
endif()
# ----- end of font engine
