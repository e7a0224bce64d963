#include "typewriter_font.h"

#include <array>

#include "host_error.h"
#include "host_tables.h"
#include "verd_view_ui_table.h"

namespace vidadi {

namespace {

struct ScriptFont {
  std::int16_t script;
  const char* family;
};

// Serif text faces, as fontconfig names them on Debian (fonts-noto-cjk and
// fonts-noto-core); the weights are those the faces are set in for text.
constexpr std::array kScriptFonts{
    ScriptFont{kVerdScriptRoman, "Courier"},
    ScriptFont{kVerdScriptJapanese, "Noto Serif CJK JP"},
    ScriptFont{kVerdScriptTradChinese, "Noto Serif CJK TC Light"},
    ScriptFont{kVerdScriptKorean, "Noto Serif CJK KR Medium"},
    ScriptFont{kVerdScriptArabic, "Noto Naskh Arabic"},
    ScriptFont{kVerdScriptHebrew, "Noto Serif Hebrew"},
    ScriptFont{kVerdScriptThai, "Noto Serif Thai"},
    ScriptFont{kVerdScriptSimpChinese, "Noto Serif CJK SC Light"},
};

constexpr const char* kOtherScripts = "Times-Roman";

}  // namespace

const char* TypewriterFontForScript(std::int16_t script) {
  for (const ScriptFont& entry : kScriptFonts)
    if (entry.script == script) return entry.family;
  return kOtherScripts;
}

const char* TypewriterDefaultFont() {
  const std::int16_t script = Guarded(static_cast<std::int16_t>(kVerdScriptRoman),
                                      [] { return gHost.verdViewUI->GetScriptCode(); });
  return TypewriterFontForScript(script);
}

}  // namespace vidadi
