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
  bool standard;  // one of the PDF standard fonts, which every reader has
};

// Serif text faces, as fontconfig names them on Debian (fonts-noto-cjk and
// fonts-noto-core); the weights are those the faces are set in for text.
constexpr std::array kScriptFonts{
    ScriptFont{kVerdScriptRoman, "Courier", true},
    ScriptFont{kVerdScriptJapanese, "Noto Serif CJK JP", false},
    ScriptFont{kVerdScriptTradChinese, "Noto Serif CJK TC Light", false},
    ScriptFont{kVerdScriptKorean, "Noto Serif CJK KR Medium", false},
    ScriptFont{kVerdScriptArabic, "Noto Naskh Arabic", false},
    ScriptFont{kVerdScriptHebrew, "Noto Serif Hebrew", false},
    ScriptFont{kVerdScriptThai, "Noto Serif Thai", false},
    ScriptFont{kVerdScriptSimpChinese, "Noto Serif CJK SC Light", false},
};

constexpr ScriptFont kOtherScripts{kVerdScriptOther, "Times-Roman", true};

const ScriptFont& EntryOf(std::int16_t script) {
  for (const ScriptFont& entry : kScriptFonts)
    if (entry.script == script) return entry;
  return kOtherScripts;
}

std::int16_t HostScript() {
  return Guarded(static_cast<std::int16_t>(kVerdScriptRoman),
                 [] { return gHost.verdViewUI->GetScriptCode(); });
}

}  // namespace

const char* TypewriterFontForScript(std::int16_t script) { return EntryOf(script).family; }

const char* TypewriterDefaultFont() { return TypewriterFontForScript(HostScript()); }

const char* TypewriterSavedFont() {
  const ScriptFont& entry = EntryOf(HostScript());
  return entry.standard ? entry.family : nullptr;
}

}  // namespace vidadi
