#include "doc_signatures.h"

#include <qpdf/QPDF.hh>

#include <filesystem>
#include <set>
#include <vector>

#include "host_errors.h"
#include "low_level_document.h"
#include "model_document.h"

namespace verdant {

namespace {

constexpr const char* kSignatureField = "/Sig";

/// Whether a field of the tree, or one below it, is a signature with a value.
/// The field tree alone is read: walking the pages for their widgets would
/// read every annotation of a large file. A type is inherited from a parent.
bool HoldsSignedField(QPDFObjectHandle fields) {
  struct Pending {
    QPDFObjectHandle field;
    bool signature;
  };
  std::vector<Pending> pending;
  const auto push = [&](QPDFObjectHandle kids, bool signature) {
    if (!kids.isArray()) return;
    for (int i = kids.getArrayNItems() - 1; i >= 0; --i)
      pending.push_back({kids.getArrayItem(i), signature});
  };
  push(fields, false);
  std::set<QPDFObjGen> seen;  // a damaged tree may loop
  while (!pending.empty()) {
    Pending next = pending.back();
    pending.pop_back();
    if (!next.field.isDictionary()) continue;
    if (next.field.isIndirect() && !seen.insert(next.field.getObjGen()).second) continue;
    QPDFObjectHandle type = next.field.getKey("/FT");
    const bool signature = type.isName() ? type.getName() == kSignatureField : next.signature;
    if (signature && !next.field.getKey("/V").isNull()) return true;
    push(next.field.getKey("/Kids"), signature);
  }
  return false;
}

}  // namespace

bool IsDigitallySigned(QPDF& pdf) {
  QPDFObjectHandle root = pdf.getRoot();
  if (root.hasKey("/Perms")) return true;
  QPDFObjectHandle form = root.getKey("/AcroForm");
  return form.isDictionary() && HoldsSignedField(form.getKey("/Fields"));
}

bool SavingOverBreaksSignature(PDDoc doc, const std::string& target) {
  return GuardHostOp("checking " + target + " for signatures", [&] {
    ModelDocument& document = ModelDocumentOf(doc, "checking for signatures");
    std::error_code error;
    if (!std::filesystem::exists(target, error)) return false;
    if (!document.path().empty() && std::filesystem::equivalent(target, document.path(), error))
      return IsDigitallySigned(document.low().pdf());
    const std::unique_ptr<QPDF> other = NewQuietPdf();
    try {
      other->processFile(target.c_str());
      return IsDigitallySigned(*other);
    } catch (const std::exception&) {
      return false;  // no PDF, or locked: nothing signed can be seen in it
    }
  });
}

}  // namespace verdant
