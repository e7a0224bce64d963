#pragma once
// Redaction codes: named overlay texts (the ground for a redaction, say)
// that a mark can show instead of free text, grouped in named sets.
//
// The sets live as XML files in the user's "Redaction" folder, one folder
// per language (see RedactionCodeFolder). One list of them is shared by the code dialog and
// the redaction properties panel; it is read on first use and kept until
// the plug-in unloads. Texts are UTF-8.

#include <map>
#include <string>
#include <vector>

namespace vidadi {

struct RedactionCode {
  std::string name;
  std::map<std::string, std::string> attributes;  // every other attribute
};

struct RedactionCodeSet {
  std::string path;  // the file it is stored in; empty when not yet stored
  std::string name;
  std::vector<RedactionCode> codes;
  std::map<std::string, std::string> attributes;
  bool modified = false;
  bool isNew = false;
  bool deleted = false;
};

using RedactionCodeSetList = std::vector<RedactionCodeSet>;

/// The markup characters as entities, the ampersand first so that no
/// entity is escaped twice.
void EscapeXmlText(std::string& text);

/// One element as stored, each ending with a line feed.
std::string RedactionCodeText(const RedactionCode& code);
std::string RedactionCodeSetText(const RedactionCodeSet& set);
/// A whole file: byte order mark, declaration, the sets (wrapped in a
/// "RedactSpec" element when `wrapped`).
std::string RedactionCodeFileText(const std::vector<const RedactionCodeSet*>& sets, bool wrapped);

/// Appends the sets of one file (a lone set or several in a wrapper); the
/// sets and codes read before a fault in the file are kept. False when the
/// file could not be opened; `problem` (may be null) is set to a message
/// naming the file when it could not be read or is not well-formed.
bool ReadRedactionCodeSetFile(const std::string& path, RedactionCodeSetList& list,
                              std::string* problem = nullptr);

/// Writes `text` beside `path` and puts it in place in one step, so a
/// failure leaves the old file as it was. Raises the host error of a
/// failure.
void ReplaceFileWithText(const std::string& path, const std::string& text);

/// The user's code folder for the application's language (below
/// "Redaction" in the configuration folder). With `create` a missing one
/// is made and given copies of the application's default sets for that
/// language. Empty when it cannot be found or made.
std::string RedactionCodeFolder(bool create);

/// The shared list, read from the code folder on first call.
RedactionCodeSetList& LoadRedactionCodeSets();
/// Stores the changed sets of `list` (new ones get a new file of the code
/// folder), removes the files whose sets were all deleted, then drops the
/// deleted sets and clears the flags. False when a file could not be
/// written or removed: that file is left as it was, and its sets keep
/// their flags so that a later save tries again.
bool SaveRedactionCodeSets(RedactionCodeSetList& list);
/// Replaces the shared list (after the dialog's OK).
void ReplaceRedactionCodeSets(RedactionCodeSetList list);
/// The unload step: frees the shared list.
void DestroyRedactionCodeSets();

}  // namespace vidadi
