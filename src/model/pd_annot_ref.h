#pragma once
// CPDAnnotRef: a lasting reference to an annotation by document, page and
// name, which survives the renumbering of a full save. When its document
// closes the reference lets go of it and answers nothing from then on.

#include <cstdint>

#include "core/text/text_string.h"
#include "verd_notifications.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

class CPDAnnotRef {
 public:
  /// A clone of `name` (null: none).
  CPDAnnotRef(PDDoc doc, std::int32_t page, const TextString* name);
  /// The annotation's document, page and "name" property; null: no document.
  explicit CPDAnnotRef(CPDAnnot* annot);
  CPDAnnotRef(const CPDAnnotRef& other);
  CPDAnnotRef& operator=(const CPDAnnotRef& other);
  ~CPDAnnotRef();

  PDDoc GetDocument() const { return doc_; }
  std::int32_t GetPageIndex() const { return page_; }
  const TextString* GetName() const { return name_.get(); }

  /// The annotation of that name on that page, or the null handle.
  PDAnnot FindHandle() const;
  /// Its object, wrapped when needed; null when it is gone.
  CPDAnnot* Resolve() const;

 private:
  static void OnDocumentClosing(const VerdNotice* notice, void* clientData);
  void Watch();
  void Unwatch();

  PDDoc doc_ = nullptr;
  std::int32_t page_ = -1;
  CTextStringPtr name_;
};

}  // namespace vidadi
