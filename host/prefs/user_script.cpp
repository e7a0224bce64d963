/*
 * Turns the script of the default QLocale into one of the kVerdScript codes, asking the locale
 * anew on each call.
 */
#include "user_script.h"

#include <QLocale>

#include "verd_view_ui_table.h"

namespace verdant::prefs {

std::int16_t GetScriptCode() {
  const QLocale locale;
  switch (locale.script()) {
    case QLocale::AnyScript:  // the C locale's
    case QLocale::LatinScript:
      return kVerdScriptRoman;
    case QLocale::JapaneseScript:
      return kVerdScriptJapanese;
    case QLocale::TraditionalHanScript:
      return kVerdScriptTradChinese;
    // Qt tells Korean, which mixes Hangul and Han, from Hangul alone; both give the same code.
    case QLocale::KoreanScript:
    case QLocale::HangulScript:
      return kVerdScriptKorean;
    case QLocale::ArabicScript:
      return kVerdScriptArabic;
    case QLocale::HebrewScript:
      return kVerdScriptHebrew;
    case QLocale::GreekScript:
      return kVerdScriptGreek;
    case QLocale::CyrillicScript:
      return kVerdScriptCyrillic;
    case QLocale::DevanagariScript:
      return kVerdScriptDevanagari;
    case QLocale::ThaiScript:
      return kVerdScriptThai;
    case QLocale::SimplifiedHanScript:
      return kVerdScriptSimpChinese;
    // A script without a case above, such as Armenian, still gets a valid code.
    default:
      return kVerdScriptOther;
  }
}

}  // namespace verdant::prefs
