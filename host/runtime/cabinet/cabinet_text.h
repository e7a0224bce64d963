#pragma once
// A host text owned by a cabinet entry.

#include <string>
#include <string_view>

#include "verd_types.h"

namespace verdant {

class CabinetText {
 public:
  /// Takes the text; it is destroyed with the entry.
  explicit CabinetText(SXText text) : text_(text) {}
  CabinetText(CabinetText&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
  CabinetText& operator=(CabinetText&& other) noexcept;
  CabinetText(const CabinetText&) = delete;
  CabinetText& operator=(const CabinetText&) = delete;
  ~CabinetText();

  SXText get() const { return text_; }
  /// A duplicate that the caller destroys.
  SXText Duplicate() const;
  /// The text as a PDF text string (language and country kept), for files.
  std::string PDFBytes() const;
  static CabinetText FromPDFBytes(std::string_view bytes);

  friend bool operator==(const CabinetText& a, const CabinetText& b);

 private:
  SXText text_ = nullptr;
};

}  // namespace verdant
