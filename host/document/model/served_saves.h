#pragma once
// How a save the user asks for travels: through the host's table entries,
// which a plug-in may have replaced by number (the viewer table's
// SaveDocument and SaveDocumentAs, the model table's SaveDocWithParams).
// The window saves through the viewer entries; the viewer document, once
// it has a file name, through the model entry. The tables fill in their
// entries as they are made; a save reads them when it runs, so that a
// replacement made meanwhile is the one called. Main thread only.

#include <string>

#include "pdmodel_table.h"
#include "verd_types.h"

namespace verdant {

class ServedSaves {
 public:
  using ViewerSaveOp = bool (*)(VXDoc doc);
  using ModelSaveOp = void (*)(PDDoc doc, const PDDocSaveParams* params);

  /// The viewer table's two entries, for the life of the process.
  static void ServeViewerSaves(ViewerSaveOp* save, ViewerSaveOp* saveAs);
  /// The model table's entry, for the life of the process.
  static void ServeModelSave(ModelSaveOp* saveWithParams);

  /// Saves a viewer document as the window's Save or Save As asks; false
  /// when the user cancelled. Raises kErrGeneral when no viewer table is
  /// served, since nothing could be saved.
  static bool SaveViewerDoc(VXDoc doc, bool choosePath);
  /// Saves a document to `path`, which it is from then on. Without a
  /// served model table (a program that serves none) the host's own
  /// operation saves it.
  static void SaveModelDoc(PDDoc doc, const std::string& path);
};

}  // namespace verdant
