#pragma once
// Reading single values out of an object's text as the file has it, without
// parsing the whole object: enough to tell what kind of object it is and to
// take one entry of a dictionary. Everything else is left to the PDF
// library, which parses an object whole the first time it is asked for.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace verdant {

/// What an object's text starts with.
enum class RawKind { kDictionary, kStream, kOther };

/// The object's value in the text of a numbered object as it stands in the
/// file ("12 0 obj << ... >>"): the text from its value on, checked to be
/// the header of `number` and `generation`. Nothing when the text does not
/// start with that header.
std::optional<std::string_view> ValueAfterHeader(std::string_view text, int number, int generation);

/// Where the value at the start of `text` (after white space and comments)
/// ends: for a dictionary, past its ">>". Nothing when the value is cut
/// short or malformed, or nests deeper than the library would read.
std::optional<std::size_t> ValueEnd(std::string_view text);

/// The kind of the value at the start of `text`. `inStream` says whether the
/// object sits in an object stream (where no stream can be); otherwise a
/// dictionary followed by the keyword "stream" is a stream. Nothing when
/// the text cannot tell.
std::optional<RawKind> KindOf(std::string_view text, bool inStream);

/// One entry of a dictionary's text: its key as written ("/Subtype") and
/// its value's text.
struct RawEntry {
  std::string_view key;
  std::string_view value;
};

/// The entries of the dictionary at the start of `text`, in their order.
/// Nothing when `text` starts with no dictionary that can be read to its
/// end, or one the library would mend (a key that is no name, a key
/// without a value). `end`, when given, learns where the dictionary ends.
std::optional<std::vector<RawEntry>> EntriesOf(std::string_view text, std::size_t* end = nullptr);

/// The value of `key` among entries (the last, when it is given twice, as
/// the library reads it); an empty view when there is none. Nothing for a
/// key written with escapes that do not decode.
std::optional<std::string_view> FindEntry(const std::vector<RawEntry>& entries,
                                          std::string_view key);

/// Whether the text after a dictionary starts (after white space) with the
/// keyword "stream", which makes the dictionary a stream's.
bool StreamFollows(std::string_view rest);

/// The text of the entry `key` ("/Subtype") of the dictionary at the start
/// of `text`; an empty view when the dictionary has no such entry. Nothing
/// when `text` starts with no dictionary that can be read to its end.
std::optional<std::string_view> EntryText(std::string_view text, std::string_view key);

/// The value of a value's text: a name, number, boolean, null, string, or a
/// reference (of `pdf`'s objects); an array or dictionary when
/// `containers` is set. Nothing for text that is no such value, so that the
/// caller asks the library. Without `pdf` it only checks: a reference reads
/// as null and no container is read.
std::optional<QPDFObjectHandle> ValueOf(std::string_view text, QPDF* pdf, bool containers);

}  // namespace verdant
