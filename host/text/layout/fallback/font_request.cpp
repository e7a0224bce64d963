// PDF names fonts by base font name and forms by short resource names; the
// system knows families. The table maps one to the other.

#include "host/text/layout/fallback/font_request.h"

#include <array>
#include <string_view>
#include <utility>

namespace verdant::text_layout {

namespace {

// Names PDF and forms use, with the installed families that share their
// metrics first, so text keeps the width it was written for.
struct NameAlias {
  std::string_view name;
  std::array<std::string_view, 3> families;
};
constexpr std::array kAliases = {
    NameAlias{"Helvetica", {"Liberation Sans", "Arimo", "sans-serif"}},
    NameAlias{"Helv", {"Liberation Sans", "Arimo", "sans-serif"}},
    NameAlias{"HeBo", {"Liberation Sans", "Arimo", "sans-serif"}},
    NameAlias{"Arial", {"Liberation Sans", "Arimo", "sans-serif"}},
    NameAlias{"ArialMT", {"Liberation Sans", "Arimo", "sans-serif"}},
    NameAlias{"TimesNewRoman", {"Liberation Serif", "Tinos", "serif"}},
    NameAlias{"TimesNewRomanPSMT", {"Liberation Serif", "Tinos", "serif"}},
    NameAlias{"TimesNewRomanPS", {"Liberation Serif", "Tinos", "serif"}},
    NameAlias{"Times New Roman", {"Liberation Serif", "Tinos", "serif"}},
    NameAlias{"CourierNew", {"Liberation Mono", "Cousine", "monospace"}},
    NameAlias{"CourierNewPSMT", {"Liberation Mono", "Cousine", "monospace"}},
    NameAlias{"CourierNewPS", {"Liberation Mono", "Cousine", "monospace"}},
    NameAlias{"Courier New", {"Liberation Mono", "Cousine", "monospace"}},
    NameAlias{"Times", {"Liberation Serif", "Tinos", "serif"}},
    NameAlias{"Times-Roman", {"Liberation Serif", "Tinos", "serif"}},
    NameAlias{"TiRo", {"Liberation Serif", "Tinos", "serif"}},
    NameAlias{"TiBo", {"Liberation Serif", "Tinos", "serif"}},
    NameAlias{"Courier", {"Liberation Mono", "Cousine", "monospace"}},
    NameAlias{"Cour", {"Liberation Mono", "Cousine", "monospace"}},
    NameAlias{"CoBo", {"Liberation Mono", "Cousine", "monospace"}},
};

struct StyleSuffix {
  std::string_view suffix;
  bool bold;
  bool italic;
};
constexpr std::array kSuffixes = {
    StyleSuffix{"-BoldItalic", true, true},   StyleSuffix{"-BoldOblique", true, true},
    StyleSuffix{"-Bold", true, false},        StyleSuffix{"-Italic", false, true},
    StyleSuffix{"-Oblique", false, true},     StyleSuffix{",BoldItalic", true, true},
    StyleSuffix{"-BoldItalicMT", true, true}, StyleSuffix{"-BoldMT", true, false},
    StyleSuffix{"-ItalicMT", false, true},    StyleSuffix{",Bold", true, false},
    StyleSuffix{",Italic", false, true},
};

bool IsBoldShortName(std::string_view name) {
  return name == "HeBo" || name == "TiBo" || name == "CoBo";
}

}  // namespace

FontRequest RequestForName(const std::string& name, bool bold, bool italic) {
  FontRequest request{{}, bold, italic};
  std::string family = name;
  for (const StyleSuffix& style : kSuffixes) {
    if (family.size() > style.suffix.size() && family.ends_with(style.suffix)) {
      family.resize(family.size() - style.suffix.size());
      request.bold = request.bold || style.bold;
      request.italic = request.italic || style.italic;
      break;
    }
  }
  if (IsBoldShortName(family)) request.bold = true;
  for (const NameAlias& alias : kAliases) {
    if (family != alias.name) continue;
    request.families.assign(alias.families.begin(), alias.families.end());
    return request;
  }
  if (!family.empty()) request.families.push_back(std::move(family));
  return request;
}

}  // namespace verdant::text_layout
