#pragma once
// Answers about a document's numbered objects that the PDF library has not
// parsed yet, read from the file's bytes: what kind of object one is, and
// single entries of a dictionary.
//
// The library parses an object whole the first time anything asks about it,
// and parsing is most of what opening a file of many comments costs: a page's
// comments are registered by their /Subtype alone, and a list shows three of
// their entries. Here such a question reads the object's text (from its
// place in the file, or from its decoded object stream) and takes what was
// asked, leaving the object unparsed. An object the library has parsed, and
// one that changed since the file was opened, are never answered from the
// file: the library's copy is the truth then. Nor are those of an encrypted
// file, whose strings would need decrypting.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/document/objects/raw_object_text.h"

namespace verdant {

class UnparsedObjects {
 public:
  explicit UnparsedObjects(QPDF& pdf);

  /// The kind of a numbered object not parsed yet; nothing when the library
  /// has to be asked (parsed, changed, or the text does not tell).
  std::optional<RawKind> Kind(QPDFObjGen object);
  /// The entry `key` ("/Subtype") of a numbered dictionary not parsed yet: a
  /// null handle when it has none. Values of many tokens (arrays,
  /// dictionaries) only with `containers`, and then as copies, for callers
  /// that only read them. Nothing when the library has to be asked.
  std::optional<QPDFObjectHandle> Entry(QPDFObjGen object, std::string_view key,
                                        bool containers = false);

  /// Whether a numbered dictionary not parsed yet has the entry `key`, as
  /// the library counts it (a null value, or a reference to nothing, is no
  /// entry). Nothing when the library has to be asked.
  std::optional<bool> HasEntry(QPDFObjGen object, std::string_view key);
  /// Whether `object` is a dictionary (not a stream), from its text where it
  /// is not parsed yet, otherwise as the library says.
  bool IsDictionary(QPDFObjectHandle object);
  /// The entry `key` of a dictionary (or a stream's dictionary), from its
  /// text where it is not parsed yet, otherwise the library's; a null
  /// handle when there is none. `containers` as for Entry.
  QPDFObjectHandle EntryOf(QPDFObjectHandle dict, const std::string& key, bool containers = false);

  /// The object changed, was replaced or dropped: it is never read from the
  /// file again (the file's bytes no longer say what it is).
  void Touch(QPDFObjGen object);

 private:
  /// An object stream's decoded bytes and where each member's text lies.
  struct Pack {
    std::string data;
    std::unordered_map<int, std::pair<std::size_t, std::size_t>> members;
  };
  /// What an object's text says, read once: its kind and, for a
  /// dictionary or stream, its entries (views into the text kept here).
  struct Read {
    RawKind kind = RawKind::kOther;
    std::vector<RawEntry> entries;
  };

  /// What the file says of an object, or nothing when the library has to
  /// be asked.
  const Read* ReadOf(QPDFObjGen object);
  /// The text of an object's value and whether it sits in an object stream.
  std::optional<std::pair<std::string_view, bool>> TextOf(QPDFObjGen object);
  const Pack* PackOf(int number);
  std::optional<std::string_view> PlainText(QPDFObjGen object, long long offset);

  QPDF& pdf_;
  bool enabled_ = true;
  std::unordered_map<int, std::unique_ptr<Pack>> packs_;  // null: unreadable
  std::unordered_map<std::uint64_t, std::string> plain_;  // value texts of objects outside streams
  std::unordered_map<std::uint64_t, std::unique_ptr<Read>> reads_;  // null: the text does not tell
  std::unordered_set<std::uint64_t> touched_;
};

}  // namespace verdant
