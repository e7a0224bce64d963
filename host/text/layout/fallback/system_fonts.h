#pragma once
// The installed fonts, through fontconfig: the face that serves a request,
// and for a character that face lacks, the face that has it. Only TrueType
// outlines are offered, because they embed as CID fonts every reader shows.

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "font_face.h"
#include "font_request.h"

namespace verdant::text_layout {

class SystemFonts {
 public:
  /// The one instance; faces live as long as the process.
  static SystemFonts& Instance();

  /// The face that serves the request best; raises kErrGeneral when the
  /// system has no usable font at all.
  FontFace& Match(const FontRequest& request);
  /// A face that has the character, like the request where possible; null
  /// when no installed font has it.
  FontFace* Cover(const FontRequest& request, char32_t character);

 private:
  SystemFonts();
  FontFace& FaceAt(const FontLocation& location);

  std::map<FontLocation, std::unique_ptr<FontFace>> faces_;
  std::map<FontRequest, FontFace*> matches_;
  std::map<std::tuple<bool, bool, char32_t>, FontFace*> covers_;
  std::vector<FontFace*> fallbacks_;
};

}  // namespace verdant::text_layout
