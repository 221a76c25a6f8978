// FreeType and fontconfig, opened by their SONAMEs when the first font is made or font file
// added, through the port library's loader: a program whose labels have no TrueType text
// loads neither, nor what they pull in (libpng, expat, brotli, zlib).
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <stdexcept>

#include "system_library.h"

namespace winkova::platform {

// FreeType or fontconfig is not installed (or could not be loaded, as when memory ran out):
// the call that needed it fails as with no font, and the next one tries again.
struct LibraryMissing : std::runtime_error {
  using std::runtime_error::runtime_error;
};

kovaport::SystemLibrary& freetype_library();
kovaport::SystemLibrary& fontconfig_library();

// The calls the font engine makes, taken together so that one the library lacks fails before
// any is made.
struct FreeTypeCalls {
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Activate_Size);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Add_Default_Modules);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Done_Face);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Done_Library);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Done_Size);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Get_Char_Index);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Get_Sfnt_Table);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Load_Glyph);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_New_Face);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_New_Library);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_New_Size);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Outline_EmboldenXY);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Outline_Transform);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Render_Glyph);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Set_Char_Size);
  KOVAPORT_LIBRARY_CALL(freetype_library(), FT_Set_Default_Properties);
};

struct FontconfigCalls {
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcCharSetCopy);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcCharSetDestroy);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcCharSetHasChar);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcConfigAppFontAddFile);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcConfigCreate);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcConfigDestroy);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcConfigGetFonts);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcConfigSubstitute);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcDefaultSubstitute);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcFontSetDestroy);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcFontSort);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcInitLoadConfigAndFonts);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcPatternAddInteger);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcPatternAddString);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcPatternCreate);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcPatternDestroy);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcPatternGetBool);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcPatternGetCharSet);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcPatternGetInteger);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcPatternGetString);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcPatternObjectCount);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcWeightFromOpenType);
  KOVAPORT_LIBRARY_CALL(fontconfig_library(), FcWeightToOpenType);
};

// The calls, the library opened on the first use; throws LibraryMissing where it is not there,
// each time until it is.
const FreeTypeCalls& freetype();
const FontconfigCalls& fontconfig();

}  // namespace winkova::platform
