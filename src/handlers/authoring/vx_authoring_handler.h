#pragma once
// The base of the authoring handler: the host's record, through which the
// viewer works on comments as objects (several at a time), each entry
// reaching one virtual operation. The defaults answer "nothing done".
//
// The object is the host's once its record is registered: the host ends it
// through the record's Destroy. Entries open no host exception frame, so a
// host error raised inside an operation reaches the host unchanged. Main
// thread only.

#include <cstdint>

#include "verd_authoring_record.h"

namespace vidadi {

class CVXAuthoringHandler {
 public:
  /// Fills the record: its size, this object, every entry.
  CVXAuthoringHandler();
  virtual ~CVXAuthoringHandler() = default;
  CVXAuthoringHandler(const CVXAuthoringHandler&) = delete;
  CVXAuthoringHandler& operator=(const CVXAuthoringHandler&) = delete;

  virtual void ListSupportedTypes(SXCabinet /*cabinet*/) {}
  virtual std::uint32_t GetAnnotAuthoringFlags(VXDoc /*doc*/, PDAnnot /*annot*/,
                                               std::uint16_t /*mask*/) {
    return 0;
  }
  virtual bool CentreAnnotOnRect(PDAnnot /*annot*/, VXPageView /*pageView*/,
                                 const FixedRect& /*rect*/) {
    return false;
  }
  virtual bool SetHostAnnotRect(PDAnnot /*annot*/, const FixedRect& /*rect*/) { return false; }
  virtual bool DeleteAnnot(PDAnnot /*annot*/, VXPageView /*pageView*/) { return false; }
  virtual bool CanTransformAnnot(PDPage /*page*/, PDAnnot /*annot*/) { return false; }
  virtual VerdAnnotProps CopyAnnotProps(PDPage /*page*/, PDAnnot /*annot*/) { return nullptr; }
  virtual bool CanPasteAnnot(PDPage /*page*/, VerdAnnotProps /*props*/) { return false; }
  /// Base: no annotation.
  virtual PDAnnot PasteAnnot(VXPageView /*pageView*/, PDPage /*page*/, const FixedPoint& /*point*/,
                             VerdAnnotProps /*props*/) {
    return nullptr;
  }
  virtual void FreeAnnotProps(VerdAnnotProps /*props*/) {}
  virtual bool GetAnnotRotation(PDAnnot /*annot*/, FixedRect* /*outRect*/, double* /*outAngle*/) {
    return false;
  }
  virtual bool SetAnnotRotation(PDAnnot /*annot*/, const FixedRect& /*rect*/, double /*angle*/) {
    return false;
  }

  VerdAuthoringHandlerRecord* Record() { return &record_; }
  /// The handler of a record this class filled.
  static CVXAuthoringHandler* FromRecord(VerdAuthoringHandlerRecord* record);

 private:
  VerdAuthoringHandlerRecord record_{};
};

}  // namespace vidadi
