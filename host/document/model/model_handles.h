#pragma once
// The records behind page and annotation handles.
//
// A page record is counted; it lives until its last release, also past its
// document's close (then `doc` is null and it answers nothing). Annotation
// records belong to their document and end with it.

#include <qpdf/QPDFObjGen.hh>

#include "host/document/objects/handle_table.h"
#include "verd_types.h"

namespace verdant {

struct PageRecord {
  PDDoc doc = nullptr;
  QPDFObjGen object;
  int references = 0;
};

struct AnnotRecord {
  PDDoc doc = nullptr;
  ZilObj dict;
};

HandleTable<PageRecord, PDPage>& PageRecords();
HandleTable<AnnotRecord, PDAnnot>& AnnotRecords();

}  // namespace verdant
