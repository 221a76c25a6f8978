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

# ----- Validation's barcode data checks: on Linux libzint's own, opened by its SONAME when the
# first barcode is checked (barcode_library.cpp), through the same loader; only its header here.
# Windows has no libzint: barcode data goes unchecked there.
if(NOT WIN32)
  find_path(WINKOVA_ZINT_INCLUDE_DIR zint.h REQUIRED)
  find_library(WINKOVA_ZINT_LIBRARY zint REQUIRED)
  # The run-time name of the libzint whose header is used: its structure is that version's.
  set(WINKOVA_ZINT_SONAME libzint.so)
  if(CMAKE_OBJDUMP)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${WINKOVA_ZINT_LIBRARY}
                    OUTPUT_VARIABLE zint_headers ERROR_QUIET)
    if(zint_headers MATCHES "SONAME +([^\n ]+)")
      set(WINKOVA_ZINT_SONAME ${CMAKE_MATCH_1})
    endif()
  endif()
  target_include_directories(winkova_core PRIVATE ${WINKOVA_ZINT_INCLUDE_DIR})
  target_compile_definitions(winkova_core PRIVATE WINKOVA_ZINT_SONAME="${WINKOVA_ZINT_SONAME}")
endif()
# ----- end of validation
