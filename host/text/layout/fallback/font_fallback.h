#pragma once
// The installed fonts, through fontconfig: the face that serves a request,
// and for a character that face lacks, the face that has it. Only TrueType
// outlines are offered, because they embed as CID fonts every reader shows.

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "host/text/layout/fallback/font_request.h"
#include "host/text/layout/fallback/shaping_face.h"

namespace verdant::text_layout {

class FontFallback {
 public:
  /// The one instance; faces live as long as the process.
  static FontFallback& Instance();

  /// The face that serves the request best; raises kErrGeneral when the
  /// system has no usable font at all.
  ShapingFace& Match(const FontRequest& request);
  /// A face that has the character, like the request where possible; null
  /// when no installed font has it.
  ShapingFace* Cover(const FontRequest& request, char32_t character);

 private:
  FontFallback();
  ShapingFace& FaceAt(const FontLocation& location);

  std::map<FontLocation, std::unique_ptr<ShapingFace>> faces_;
  std::map<FontRequest, ShapingFace*> matches_;
  std::map<std::tuple<bool, bool, char32_t>, ShapingFace*> covers_;
  std::vector<ShapingFace*> fallbacks_;
};

}  // namespace verdant::text_layout
