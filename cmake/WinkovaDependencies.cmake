# Libraries the library core links, each block owned by the subsystem that needs it.

# ----- Font engine: on Linux FreeType rasterises and fontconfig matches face names to installed
# fonts; on Windows the graphics device interface does both.
if(WIN32)
  target_link_libraries(winkova_core PUBLIC gdi32 user32)
else()
  pkg_check_modules(WINKOVA_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  pkg_check_modules(WINKOVA_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  target_link_libraries(winkova_core PUBLIC PkgConfig::WINKOVA_FREETYPE PkgConfig::WINKOVA_FONTCONFIG)
endif()
# ----- end of font engine
