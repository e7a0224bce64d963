#pragma once
// Pages and annotations of the table's handles, resolved to their PDF
// objects, with messages that name the document and the object.

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <string>

#include "verd_types.h"

namespace verdant {

class LowLevelDocument;
class ModelDocument;

struct PageTarget {
  PDDoc doc;
  ModelDocument* document;
  LowLevelDocument* low;
  QPDFObjectHandle page;
  std::int32_t number;
};

struct AnnotTarget {
  PDDoc doc;
  ModelDocument* document;
  LowLevelDocument* low;
  QPDFObjectHandle dict;
};

/// The page of a held handle of an open document; raises kErrBadParameter.
PageTarget ResolvePage(PDPage page, const char* operation);
/// The dictionary of an annotation handle; raises kErrBadParameter.
AnnotTarget ResolveAnnot(PDAnnot annot, const char* operation);
/// The handle of an annotation dictionary of a document.
PDAnnot AnnotOf(LowLevelDocument& low, QPDFObjectHandle dict);

/// "object 12 0 of /tmp/a.pdf" for messages.
std::string Describe(const LowLevelDocument& low, QPDFObjectHandle object);

/// A 64-bit key of an indirect object.
std::uint64_t ObjectKey(QPDFObjGen object);

}  // namespace verdant
