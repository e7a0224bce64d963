/*
 * Generates the JavaScript that an invitation carries, and the attachment's name. InvitationScript
 * picks a pattern by whether the review has a store, then FillPlaceholders puts the values in.
 * Some values are script source and go in as they are, such as the store name and settings; others
 * are plain text and must first pass through ScriptStringLiteral, which quotes and escapes them.
 */
#include "review/invite/invitation_script.h"

#include <cstdio>

namespace vidadi {

namespace {

// The outer braces are script syntax, the inner ones placeholders; FillPlaceholders tells them
// apart by whether the enclosed text is a known name.
constexpr std::string_view kStorePattern =
    "Collab.createVidadItore({ cName: {cName}, cSettings: {cSettings} });";

// The check comes first so that a program that cannot take part in a
// review only shows the version message.
constexpr std::string_view kInvitationPattern =
    "if(!{checkExpression}){ app.alert({cVerdVersion}) } else { "
    "Collab.createVidadItore({ cName: {cName}, cSettings: {cSettings} }); "
    "Collab.registerReview(this, {initiator}, {script}, {to}, {cc}, \"\", {date});}";

// A review whose comments travel by mail keeps no store: the reviewer's
// program only records the review.
constexpr std::string_view kStorelessInvitationPattern =
    "if(!{checkExpression}){ app.alert({cVerdVersion}) } else { "
    "Collab.registerReview(this, {initiator}, \"\", {to}, {cc}, \"\", {date});}";

}  // namespace

// Returns the literal with its quotes, so patterns must not add their own. The text say "hi"
// becomes "say \"hi\"".
std::string ScriptStringLiteral(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Unsigned, so that UTF-8 bytes from 0x80 up don't compare as negative and fall under the
    // control character test below.
    const auto c = static_cast<unsigned char>(utf8[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
      continue;
    }
    // U+2028 and U+2029 end a line inside older script literals.
    if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ||
         static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      // Skips the two continuation bytes; the loop's own step passes the first one.
      i += 2;
      continue;
    }
    out += static_cast<char>(c);
  }
  out += '"';
  return out;
}

// Makes a single pass and doesn't look inside inserted values, so braces in a message or in
// settings can't be taken for placeholders.
std::string FillPlaceholders(std::string_view pattern,
                             const std::map<std::string, std::string, std::less<>>& values,
                             char open, char close) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t first = pattern.find(open, at);
    if (first == std::string_view::npos) break;
    const std::size_t last = pattern.find(close, first + 1);
    if (last == std::string_view::npos) break;
    const auto found = values.find(pattern.substr(first + 1, last - first - 1));
    // Only the opening character is copied before the search resumes, since a real placeholder may
    // start inside. In "({ cName: {cName}" the first brace encloses " cName: {cName", which is no
    // key; the next one then matches cName.
    if (found == values.end()) {
      out.append(pattern.substr(at, first + 1 - at));
      at = first + 1;
      continue;
    }
    out.append(pattern.substr(at, first - at));
    out += found->second;
    at = last + 1;
  }
  out.append(pattern.substr(at));
  return out;
}

std::string StoreScript(const std::string& storeNameSource,
                        const std::string& storeSettingsSource) {
  return FillPlaceholders(kStorePattern,
                          {{"cName", storeNameSource}, {"cSettings", storeSettingsSource}});
}

std::string InvitationScript(const InvitationScriptValues& values) {
  const bool storeless = values.storeName.empty();
  // The store script is used twice over: the pattern runs the same call directly, and this text
  // goes to registerReview as a string literal. Escaping it here, after its own placeholders are
  // filled, keeps the quotes inside it from ending that literal.
  const std::string store = storeless ? "" : StoreScript(values.storeName, values.storeSettings);
  // Both patterns get the same values; names the storeless one doesn't mention are simply not
  // used.
  return FillPlaceholders(storeless ? kStorelessInvitationPattern : kInvitationPattern,
                          {{"checkExpression", values.checkExpression},
                           {"cVerdVersion", ScriptStringLiteral(values.versionMessage)},
                           {"cName", values.storeName},
                           {"cSettings", values.storeSettings},
                           {"initiator", ScriptStringLiteral(values.initiator)},
                           {"script", ScriptStringLiteral(store)},
                           {"to", ScriptStringLiteral(values.to)},
                           {"cc", ScriptStringLiteral(values.cc)},
                           {"date", "new Date(" + std::to_string(values.sentMilliseconds) + ")"}});
}

// Replaces a .pdf ending in any letter case and otherwise appends: "Plan.PDF" gives "Plan.fdf",
// "notes.txt" gives "notes.txt.fdf".
std::string InvitationAttachmentName(const std::string& fileName) {
  constexpr std::string_view kPdf = ".pdf";
  if (fileName.size() >= kPdf.size()) {
    std::string tail = fileName.substr(fileName.size() - kPdf.size());
    // Lowers ASCII letters only, so the result doesn't depend on the locale.
    for (char& c : tail)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (tail == kPdf) return fileName.substr(0, fileName.size() - kPdf.size()) + ".fdf";
  }
  return fileName + ".fdf";
}

}  // namespace vidadi
