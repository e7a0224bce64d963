#pragma once
// CHostText: the plug-in's owner of one host text (SXText).
//
// A holder is in one of three states: no text, an empty text, or a text
// with characters. It converts between the host text and bytes in seven
// byte forms, and destroys the text and any bytes it fetched when it goes.
// Host errors raised by the host text table propagate to the caller.
// Main thread only.

#include <cstddef>
#include <cstdint>

#include "string_ids.h"
#include "verd_types.h"

namespace vidadi {

struct TextString;

/// The byte forms of a host text; each names the encoding argument it takes.
enum class HostTextForm : std::int32_t {
  kPDFText = 0,         // FE FF + UTF-16BE, or single-byte PDF text; no argument
  kEncoding = 1,        // bytes in a host encoding; argument: the encoding
  kScript = 2,          // bytes in a host script; argument: the script
  kDocumentScript = 3,  // bytes in the document-default script (PDModel.HostEncoding)
  kAppScript = 4,       // bytes in the application script (VerdView.CurrentScript)
  kUnicode = 5,         // argument: a HostUnicodeFormat
  kMarkedUTF16 = 6,     // FE FF + UTF-16BE + two 0 bytes; copies only
};

/// Unicode formats of host texts.
enum HostUnicodeFormat : std::int16_t {
  kUnicodeUTF16BE = 0,      // big-endian, no mark
  kUnicodeUTF16Native = 1,  // the processor's byte order
  kUnicodeUTF8 = 2,
};

/// The argument a form takes when the caller gives none.
std::int32_t DefaultEncodingArgForForm(HostTextForm form);

class CHostText {
 public:
  /// Tells the decimal-number constructor apart from the page-number one.
  struct Number {
    std::int32_t value;
  };

  /// Holds a new empty text.
  CHostText();
  /// Holds a duplicate of the text; null stays null.
  explicit CHostText(SXText text);
  CHostText(const CHostText& source);
  CHostText(CHostText&& source) noexcept;
  /// Takes ownership of a text without duplicating it.
  static CHostText Adopt(SXText text);
  CHostText(const char* text, HostTextForm form);
  CHostText(const char* bytes, HostTextForm form, std::int32_t argument);
  /// Unicode bytes; byteCount 0 reads up to the terminator.
  CHostText(const void* bytes, std::size_t byteCount, HostUnicodeFormat format);
  explicit CHostText(const TextString* text);
  explicit CHostText(StringId id);
  explicit CHostText(Number number);
  /// The page-number form of an integer (SXExtra.TextFromInt2).
  explicit CHostText(std::int32_t pageNumber);
  explicit CHostText(char character);
  /// The text of a string, stream or name object: as a PDF text string, or
  /// decoded from a host encoding (argument) or the document script (-1).
  /// Other objects give an empty text.
  CHostText(ZilObj object, bool decode, std::int32_t argument = -1);
  ~CHostText();

  CHostText& operator=(const CHostText& source);
  CHostText& operator=(CHostText&& source) noexcept;

  // ---- setting and editing ----
  /// Destroys the text and the cached bytes: no text afterwards.
  void Clear();
  void EnsureText();
  /// NUL-terminated bytes (null counts as "") in a form with its argument.
  void SetFromBytes(const char* bytes, HostTextForm form, std::int32_t argument);
  void SetCString(const char* text, HostTextForm form);
  void SetFromEncodedBytes(const void* bytes, std::size_t byteCount, HostUnicodeFormat format);
  void SetFromNumber(std::int32_t number);
  void LoadLocalizedString(StringId id);
  /// A null or empty source changes nothing.
  void Append(SXText source);
  void Append(const CHostText& source) { Append(source.text_); }
  void AppendCString(const char* text);
  void AppendNumber(std::int32_t number);
  CHostText operator+(const CHostText& other) const;
  /// Replaces the first occurrence of an ASCII placeholder such as "%docname%".
  void ReplacePlaceholder(const char* placeholder, const CHostText& replacement);
  void ReplaceAll(const CHostText& find, const CHostText& replacement);
  /// Keeps the text but empties it.
  void Normalize();
  /// Trims (or with removeAll strips) white space; an all-blank text leaves
  /// no text at all.
  void TrimWhitespace(bool removeAll);

  // ---- reading ----
  bool IsEmpty() const;
  /// Bytes of the text, null for no text, an empty text or a form above 5.
  /// Form 0 bytes, and form 5 in any format but native UTF-16, are kept by
  /// the holder until the next call; the others belong to the text (valid
  /// until it changes). Form 5 answers in the format it is asked for.
  const char* GetBytesWithEncodingArg(std::size_t* count, HostTextForm form, std::int32_t argument);
  const char* GetBytes(std::size_t* count, HostTextForm form);
  /// A new host block the caller frees (HostFree); null as above.
  char* CopyBytes(std::size_t* count, HostTextForm form, std::int32_t argument) const;
  std::size_t GetByteLength(HostTextForm form, std::int32_t argument) const;
  /// UTF-16 units; 0 without a text.
  std::int32_t Length() const;
  /// The leading decimal digits as a number; 0 without a text.
  std::int32_t ToInt() const;
  /// The atom of the text; kNullAtom without a text or for an empty one.
  SXAtom ToAtom();
  /// No text sorts first; otherwise the host's comparison.
  std::int32_t Compare(const CHostText& other) const;
  /// The same with the host's second (case-insensitive) comparison.
  std::int32_t CompareAlt(const CHostText& other) const;
  /// Unit index of the first occurrence; 0 for an empty other; -1 when absent.
  std::int32_t Find(const CHostText& other) const;

  SXText get() const { return text_; }
  /// Gives up the text (the caller destroys it); cached bytes are freed.
  SXText release();

 private:
  struct AdoptTag {};
  CHostText(AdoptTag, SXText text) : text_(text) {}
  void ReplaceText(SXText text);

  SXText text_ = nullptr;
  char* cachedBytes_ = nullptr;
};

/// Borrows a host text; never releases it.
class CSXTextRef {
 public:
  explicit CSXTextRef(SXText text) : text_(text) {}
  ~CSXTextRef() { text_ = nullptr; }
  CSXTextRef(const CSXTextRef&) = default;
  CSXTextRef& operator=(const CSXTextRef&) = default;
  SXText get() const { return text_; }

 private:
  SXText text_;
};

/// A host text shared under a process-wide reference count: the last holder
/// destroys it when owned.
class SharedHostTextRef {
 public:
  /// Shares a text already counted; otherwise keeps it (adopt) or a duplicate.
  SharedHostTextRef(SXText text, bool adopt, bool owned);
  SharedHostTextRef(const SharedHostTextRef& source);
  SharedHostTextRef& operator=(const SharedHostTextRef& source);
  ~SharedHostTextRef();

  void Release();
  SXText get() const { return text_; }

 private:
  void Share(SXText text);

  bool owned_;
  SXText text_ = nullptr;
};

/// The decoded contents of a stream object in one new host block (the
/// caller frees it), or null for an empty stream; total gets the size.
char* ReadStreamToMemory(ZilObj stream, std::size_t* total);

}  // namespace vidadi
