#pragma once
// A small PDF for the aggregate value tests: written with the PDF library
// into a temporary folder and opened through the host's document layer.

#include <filesystem>
#include <string>

#include "verd_types.h"

namespace vidadi::agg_testing {

class SampleDocument {
 public:
  /// Pages of the file; the annotation sits on page kAnnotPage (0-based).
  static constexpr int kPages = 3;
  static constexpr int kAnnotPage = 1;
  /// The annotation's /Contents, UTF-16BE behind its mark: "Über 中文".
  static constexpr const char kContentsUtf16[] =
      "\xfe\xff\x00\xdc\x00\x62\x00\x65\x00\x72\x00\x20\x4e\x2d\x65\x87";
  static constexpr const char kContentsUtf8[] =
      "\xc3\x9c"
      "ber \xe4\xb8\xad\xe6\x96\x87";

  SampleDocument();
  /// Closes the document when still open and removes the folder.
  ~SampleDocument();
  SampleDocument(const SampleDocument&) = delete;
  SampleDocument& operator=(const SampleDocument&) = delete;

  PDDoc doc() const { return doc_; }
  ZilDoc zil() const;
  /// The dictionary of the one annotation (a Highlight with a /P entry).
  ZilObj Annotation() const;
  void Close();
  /// A path in the test's folder for files the test writes.
  std::string PathFor(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
  PDDoc doc_ = nullptr;
};

}  // namespace vidadi::agg_testing
