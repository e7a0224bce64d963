#pragma once
// CPDAnnotHandler: a document-level annotation handler as the host sees it.
//
// The object holds the host's handler record; the record's procedures find
// the object again through the record's client data and call one virtual
// operation each. The base answers what the host would answer without a
// handler. Main thread only.

#include <cstdint>

#include "pdmodel_table.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnotHandler {
 public:
  CPDAnnotHandler();
  /// Withdraws the record when it was registered.
  virtual ~CPDAnnotHandler();
  CPDAnnotHandler(const CPDAnnotHandler&) = delete;
  CPDAnnotHandler& operator=(const CPDAnnotHandler&) = delete;

  /// Fills the record and registers it with the host; it stays registered
  /// until the object is destroyed. The object must not move afterwards.
  void InstallRecord();
  PDAnnotHandlerRec* record() { return &record_; }

  virtual SXAtom GetType();
  /// A new info record (host memory, freed by DeleteInfo), or null.
  virtual PDAnnotInfo* GetInfo(PDAnnot annot, PDPage page);
  virtual void DeleteInfo(PDAnnotInfo* info);
  virtual bool OnAnnotCopied(PDAnnot source, PDAnnot copy);
  virtual bool CanImport(PDDoc doc, PDPage page, PDAnnot incoming);
  virtual bool ShouldPrint(PDAnnot annot);
  virtual std::uint32_t GetInfoFlags(PDAnnot annot);
  virtual bool CanCopy(PDPage page, PDAnnot annot);
  /// Clipboard data for DestroyData, or null. May raise.
  virtual void* Copy(PDPage page, PDAnnot annot);
  virtual bool CanPaste(PDPage page, FixedPoint at, void* data);
  /// The pasted annotation. May raise.
  virtual PDAnnot Paste(PDPage page, FixedPoint at, void* data);
  virtual void DestroyData(void* data);
  virtual void GetPopupAnchor(PDAnnot annot, FixedPoint& out);
  /// The normal appearance of the annotation's state, or the null object.
  virtual ZilObj GetAppearance(PDAnnot annot, std::int32_t state, std::uint32_t which);

 private:
  PDAnnotHandlerRec record_{};
  bool registered_ = false;
};

/// The handler object behind a record the plug-in installed.
CPDAnnotHandler& HandlerOfRecord(PDAnnotHandlerRec* record);

}  // namespace vidadi
