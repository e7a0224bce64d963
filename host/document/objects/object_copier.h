#pragma once
// Copies objects into a document. One copier keeps a map from source to
// copied indirect objects, so shared objects stay shared and cycles end.
// Stream data is copied at once: the source may close right after.

#include <qpdf/QPDFObjectHandle.hh>

#include <map>

#include "host/document/objects/low_level_document.h"

namespace verdant {

class ObjectCopier {
 public:
  /// `copyIndirects`: also copy the indirect objects a copied object refers
  /// to. Across documents they are always copied.
  ObjectCopier(LowLevelDocument& source, LowLevelDocument& target, bool copyIndirects);

  /// A copy of `object` with its directness. Pages and page-tree nodes
  /// reached by reference are never duplicated: in the same document the
  /// reference stays, from another document it becomes null.
  QPDFObjectHandle Copy(QPDFObjectHandle object);

 private:
  QPDFObjectHandle CopyReferenced(QPDFObjectHandle object, int depth);
  QPDFObjectHandle CopyIndirect(QPDFObjectHandle object, int depth);
  QPDFObjectHandle CopyStream(QPDFObjectHandle object, int depth);
  QPDFObjectHandle CopyDirect(QPDFObjectHandle object, int depth);

  LowLevelDocument& source_;
  LowLevelDocument& target_;
  bool copyIndirects_;
  bool sameDocument_;
  std::map<QPDFObjGen, QPDFObjectHandle> copied_;
};

}  // namespace verdant
