#pragma once
// A one-page document in the host's object store for layout tests: content
// laid out by the text services goes on its page, with the fonts they report,
// and the document is written to a file for the outside judges.

#include <string>

#include "verd_text_services_table.h"

namespace verdant::testing {

const VerdTextServicesTable& TextServices();

/// A host text of UTF-16 units, destroyed with the holder.
class OwnedText {
 public:
  explicit OwnedText(std::u16string_view units);
  ~OwnedText();
  OwnedText(const OwnedText&) = delete;
  OwnedText& operator=(const OwnedText&) = delete;
  SXText get() const { return text_; }

 private:
  SXText text_;
};

/// The characters of a host text that the caller owns; the text is destroyed.
std::string TakeContent(SXText text);

/// Attributes for a font and size (points).
VerdTextAttributes Attributes(const char* family, double size);

class LayoutTestDocument {
 public:
  LayoutTestDocument();  // a 400 by 600 page
  ~LayoutTestDocument();
  LayoutTestDocument(const LayoutTestDocument&) = delete;
  LayoutTestDocument& operator=(const LayoutTestDocument&) = delete;

  ZilDoc doc() const { return doc_; }
  /// Appends content to the page and the context's fonts to its resources.
  void AddToPage(const std::string& content, VerdTextContext context);
  /// Writes the document to a file under the test's temporary folder.
  std::string Save(const std::string& name);

 private:
  ZilDoc doc_;
  std::string content_;
};

/// Standard output of a command; the exit status in *status.
std::string RunCommand(const std::string& command, int* status);

}  // namespace verdant::testing
