#include "handlers/freetext/typewriter_font.h"

#include <array>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "verd_text_services_table.h"
#include "verd_view_ui_table.h"

namespace vidadi {

namespace {

struct ScriptFont {
  std::int16_t script;
  const char* family;
  // What a typed text is saved in: a PDF standard font, which every reader
  // has (the CJK ones by their resource names); null for a script none of
  // them shows, whose text is saved in the installed face that draws
  // `letter`.
  const char* saved;
  char32_t letter;
};

// Serif text faces, as fontconfig names them on Debian (fonts-noto-cjk and
// fonts-noto-core); the weights are those the faces are set in for text.
// The standard CJK fonts saved are of the same kinds: Mincho, Ming, Myungjo
// and Song.
constexpr std::array kScriptFonts{
    ScriptFont{kVerdScriptRoman, "Courier", "Courier", 0},
    ScriptFont{kVerdScriptJapanese, "Noto Serif CJK JP", "KaMi", 0},
    ScriptFont{kVerdScriptTradChinese, "Noto Serif CJK TC Light", "MSun", 0},
    ScriptFont{kVerdScriptKorean, "Noto Serif CJK KR Medium", "HySm", 0},
    ScriptFont{kVerdScriptArabic, "Noto Naskh Arabic", nullptr, U'\u0627'},
    ScriptFont{kVerdScriptHebrew, "Noto Serif Hebrew", nullptr, U'\u05D0'},
    ScriptFont{kVerdScriptThai, "Noto Serif Thai", nullptr, U'\u0E01'},
    ScriptFont{kVerdScriptSimpChinese, "Noto Serif CJK SC Light", "STSo", 0},
};

constexpr ScriptFont kOtherScripts{kVerdScriptOther, "Times-Roman", "Times-Roman", 0};

const ScriptFont& EntryOf(std::int16_t script) {
  for (const ScriptFont& entry : kScriptFonts)
    if (entry.script == script) return entry;
  return kOtherScripts;
}

std::int16_t HostScript() {
  // A script the host cannot tell is Roman, the default.
  return Guarded(static_cast<std::int16_t>(kVerdScriptRoman),
                 WarnOnError("ask the viewer's script for the typewriter's font", ""),
                 [] { return gHost.verdViewUI->GetScriptCode(); });
}

}  // namespace

const char* TypewriterFontForScript(std::int16_t script) { return EntryOf(script).family; }

const char* TypewriterDefaultFont() { return TypewriterFontForScript(HostScript()); }

SXAtom TypewriterSavedFont() {
  const ScriptFont& entry = EntryOf(HostScript());
  if (entry.saved != nullptr) return gHost.core->InternAtom(entry.saved);
  // No face (kNullAtom) makes the caller use the family's default face.
  return Guarded(kNullAtom, WarnOnError("find the typewriter's face", ""),
                 [&] { return gHost.textServices->FaceForCharacter(entry.family, entry.letter); });
}

}  // namespace vidadi
