#include "host/redaction/hidden_information.h"

#include <qpdf/QPDF.hh>

#include <string>
#include <vector>

#include "host/document/annots/annot_ops.h"
#include "host/document/model/held_page.h"
#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_table_access.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::redaction {

namespace {

constexpr const char* kOp = "VerdViewUserInterface.RemoveHiddenInformation";

// Keys of any dictionary that hold data no page shows.
constexpr const char* kHiddenKeys[] = {"/Metadata", "/PieceInfo", "/AA", "/AF"};
// Keys that may hold an action.
constexpr const char* kActionKeys[] = {"/A", "/OpenAction", "/Next"};

bool IsScript(QPDFObjectHandle action) {
  if (!action.isDictionary()) return false;
  QPDFObjectHandle kind = action.getKey("/S");
  return kind.isName() && (kind.getName() == "/JavaScript" || kind.getName() == "/Rendition" ||
                           kind.getName() == "/Launch" || kind.getName() == "/ImportData");
}

/// Takes the hidden keys and the script actions off one dictionary.
bool Clean(QPDFObjectHandle dict) {
  bool changed = false;
  for (const char* key : kHiddenKeys) {
    if (dict.hasKey(key)) {
      dict.removeKey(key);
      changed = true;
    }
  }
  for (const char* key : kActionKeys) {
    if (IsScript(dict.getKey(key))) {
      dict.removeKey(key);
      changed = true;
    }
  }
  return changed;
}

/// Removes the file attachment annotations of every page.
bool RemoveAttachmentAnnots(PDDoc doc, ModelDocument& document) {
  bool changed = false;
  for (int number = 0; number < document.PageCount(); ++number) {
    QPDFObjectHandle page = document.low().pdf().getObject(document.PageAt(number));
    QPDFObjectHandle annots = page.getKey("/Annots");
    if (!annots.isArray()) continue;
    const HeldPage held(doc, number);
    const PDPage handle = held.get();
    for (int i = annots.getArrayNItems(); i-- > 0;) {
      QPDFObjectHandle annot = annots.getArrayItem(i);
      QPDFObjectHandle subtype = annot.isDictionary() ? annot.getKey("/Subtype") : annot;
      if (subtype.isName() && subtype.getName() == "/FileAttachment") {
        pdmodel::RemoveAnnotAt(handle, i);
        changed = true;
        annots = page.getKey("/Annots");
        if (!annots.isArray()) break;
      }
    }
  }
  return changed;
}

}  // namespace

void RemoveHiddenInformation(PDDoc doc) {
  GuardHostOp(kOp, [&] {
    ModelDocument& document = ModelDocumentOf(doc, kOp);
    LowLevelDocument& low = document.low();
    QPDF& pdf = low.pdf();
    bool changed = RemoveAttachmentAnnots(doc, document);
    QPDFObjectHandle trailer = pdf.getTrailer();
    if (trailer.hasKey("/Info")) {
      trailer.removeKey("/Info");
      low.MarkTrailerChanged();
      changed = true;
    }
    QPDFObjectHandle root = pdf.getRoot();
    QPDFObjectHandle names = root.getKey("/Names");
    for (const char* tree : {"/EmbeddedFiles", "/JavaScript"}) {
      if (names.isDictionary() && names.hasKey(tree)) {
        names.removeKey(tree);
        changed = true;
      }
    }
    QPDFObjectHandle form = root.getKey("/AcroForm");
    if (form.isDictionary() && form.hasKey("/XFA")) {
      form.removeKey("/XFA");
      changed = true;
    }
    ResolveEveryObject(pdf);
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
      if (object.isStream()) {
        changed = Clean(object.getDict()) || changed;
      } else if (object.isDictionary()) {
        changed = Clean(object) || changed;
      }
    }
    // Direct dictionaries of the catalog and pages are not numbered objects.
    changed = Clean(root) || changed;
    if (changed) low.MarkChanged();
  });
}

}  // namespace verdant::redaction
