#pragma once
// FreeType's library and faces held by unique_ptr, so that each is done
// with (FT_Done_FreeType, FT_Done_Face) however the code that opened it
// ends.
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace glyphset_font {

struct FreeTypeLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FreeTypeLibrary = std::unique_ptr<FT_LibraryRec_, FreeTypeLibraryDeleter>;
using FreeTypeFace = std::unique_ptr<FT_FaceRec_, FreeTypeFaceDeleter>;

} // namespace glyphset_font
