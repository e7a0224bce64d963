#pragma once
// The script an e-mail review invitation carries: when a reviewer opens the
// invitation, it tests the reviewer's program with the review library's
// check expression and, when that holds, sets up the review's comment store
// and registers the review there; otherwise it tells the reviewer which
// version is needed.
//
// Values reach the script as literals written here (never through a
// script's own toSource), and placeholders are filled in one pass, so a
// value that holds a placeholder's name or a quote stays that value.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vidadi {

/// A script string literal (double quotes) of UTF-8 text: quotes,
/// backslashes, controls and the two line separators are escaped, so that
/// the literal reads back as exactly the text.
std::string ScriptStringLiteral(std::string_view utf8);

/// Fills "{name}" placeholders (or those of other delimiters) of a template from `values` in one
/// left-to-right pass: filled-in text is never scanned again, and a brace
/// pair naming no value stays as written.
std::string FillPlaceholders(std::string_view pattern,
                             const std::map<std::string, std::string, std::less<>>& values,
                             char open = '{', char close = '}');

/// What an invitation script is made of. The store name and settings are
/// script source (literals); the other texts are plain UTF-8.
struct InvitationScriptValues {
  std::string checkExpression;        // the review library's expression
  std::string versionMessage;         // shown when the check fails
  std::string storeName;              // source of the store kind; empty: no store
  std::string storeSettings;          // source of the store's settings
  std::string initiator;              // the initiator's e-mail address
  std::string to, cc;                 // the reviewers
  std::int64_t sentMilliseconds = 0;  // since 1970, UTC
};

/// The store set-up on its own: Collab.createVidadItore with the name and
/// settings.
std::string StoreScript(const std::string& storeNameSource, const std::string& storeSettingsSource);

/// The whole invitation script. Without a store name it only records the
/// review (an e-mail review, whose comments come back by mail).
std::string InvitationScript(const InvitationScriptValues& values);

/// The attachment name of an invitation for a document file name: a final
/// ".pdf" (any letter case) becomes ".fdf", else ".fdf" is appended.
std::string InvitationAttachmentName(const std::string& fileName);

}  // namespace vidadi
