# Libraries the library core links, each block owned by the subsystem that needs it.

# ----- Font engine: FreeType rasterises, fontconfig matches face names to installed fonts.
pkg_check_modules(WINKOVA_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(WINKOVA_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(winkova_core PUBLIC PkgConfig::WINKOVA_FREETYPE PkgConfig::WINKOVA_FONTCONFIG)
# ----- end of font engine
