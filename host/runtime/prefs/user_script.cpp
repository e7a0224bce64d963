#include "host/runtime/prefs/user_script.h"

#include <QLocale>

#include <array>
#include <utility>

#include "verd_view_ui_table.h"

namespace verdant::prefs {

namespace {

constexpr std::array<std::pair<QLocale::Script, std::int16_t>, 13> kScripts{{
    {QLocale::AnyScript, kVerdScriptRoman},  // the C locale's
    {QLocale::LatinScript, kVerdScriptRoman},
    {QLocale::JapaneseScript, kVerdScriptJapanese},
    {QLocale::TraditionalHanScript, kVerdScriptTradChinese},
    {QLocale::KoreanScript, kVerdScriptKorean},
    {QLocale::HangulScript, kVerdScriptKorean},
    {QLocale::ArabicScript, kVerdScriptArabic},
    {QLocale::HebrewScript, kVerdScriptHebrew},
    {QLocale::GreekScript, kVerdScriptGreek},
    {QLocale::CyrillicScript, kVerdScriptCyrillic},
    {QLocale::DevanagariScript, kVerdScriptDevanagari},
    {QLocale::ThaiScript, kVerdScriptThai},
    {QLocale::SimplifiedHanScript, kVerdScriptSimpChinese},
}};

}  // namespace

std::int16_t GetScriptCode() {
  const QLocale::Script script = QLocale().script();
  for (const auto& [qt, code] : kScripts)
    if (qt == script) return code;
  return kVerdScriptOther;
}

}  // namespace verdant::prefs
