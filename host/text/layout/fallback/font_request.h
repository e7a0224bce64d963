#pragma once
// What a text asks of its font: families in order of preference and a face.

#include <string>
#include <vector>

namespace verdant::text_layout {

struct FontRequest {
  std::vector<std::string> families;  // empty: sans-serif
  bool bold = false;
  bool italic = false;
  friend auto operator<=>(const FontRequest&, const FontRequest&) = default;
};

/// A request from one name: a family, a generic family, or a PDF base font
/// name whose style suffix ("-BoldItalic") and short form ("Helv") are read.
FontRequest RequestForName(const std::string& name, bool bold, bool italic);

}  // namespace verdant::text_layout
