#pragma once
// A word finder of one document: each page's words read once and held
// while acquired, so that several users (the plug-in, a comparison) share
// one reading and agree on word indexes.

#include <map>
#include <memory>
#include <vector>

#include "dig_sig_priv_table.h"
#include "host/compare/page_words.h"
#include "host/render/page_geometry.h"

struct PDWordFinderRec {};

namespace verdant::compare {

class WordFinder : public PDWordFinderRec {
 public:
  explicit WordFinder(PDDoc doc);

  PDDoc doc() const { return doc_; }
  int pageCount() const { return static_cast<int>(boxes_.size()); }
  /// Reads the page on its first acquisition; raises kErrBadIndex outside
  /// the document.
  const std::vector<PageWord>& Acquire(int page);
  void Release(int page);
  /// The words of an acquired page, or null.
  const std::vector<PageWord>* Held(int page) const;

  /// The finder behind a handle; raises kErrBadParameter for null or one
  /// already destroyed.
  static WordFinder& Of(PDWordFinder handle, const char* operation);
  static PDWordFinder New(PDDoc doc);
  static void Destroy(PDWordFinder handle);

 private:
  struct HeldPage {
    std::vector<PageWord> words;
    int count = 0;
  };
  PDDoc doc_;
  std::vector<PageBox> boxes_;
  std::map<int, HeldPage> pages_;
};

}  // namespace verdant::compare
