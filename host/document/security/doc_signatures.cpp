#include "host/document/security/doc_signatures.h"

#include <qpdf/QPDF.hh>

#include <filesystem>
#include <set>
#include <vector>

#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

constexpr const char* kSignatureField = "/Sig";
// The lowest DocMDP level that allows comments to be added and changed.
constexpr long long kCommentsAllowed = 3;

/// Whether a PDF file other than the document's is signed; a file that is no
/// PDF or is locked shows no signature.
bool OtherFileIsSigned(const std::string& path) {
  const std::unique_ptr<QPDF> other = NewQuietPdf();
  try {
    other->processFile(path.c_str());
    return IsDigitallySigned(*other);
  } catch (const std::exception&) {
    return false;
  }
}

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

bool SignatureForbidsCommentChanges(QPDF& pdf) {
  QPDFObjectHandle perms = pdf.getRoot().getKey("/Perms");
  QPDFObjectHandle signature = perms.isDictionary() ? perms.getKey("/DocMDP") : perms;
  if (!signature.isDictionary()) return false;
  QPDFObjectHandle references = signature.getKey("/Reference");
  if (!references.isArray()) return false;
  for (QPDFObjectHandle reference : references.aitems()) {
    if (!reference.isDictionary()) continue;
    QPDFObjectHandle method = reference.getKey("/TransformMethod");
    if (!method.isName() || method.getName() != "/DocMDP") continue;
    QPDFObjectHandle level = reference.getKey("/TransformParams").getKey("/P");
    // Without /P the signer allowed forms and signing (2).
    return !level.isInteger() || level.getIntValue() < kCommentsAllowed;
  }
  return false;
}

std::string SignatureSaveQuestion(PDDoc doc, const std::string& target) {
  return GuardHostOp("checking " + target + " for signatures", [&]() -> std::string {
    ModelDocument& document = ModelDocumentOf(doc, "checking for signatures");
    QPDF& pdf = document.low().pdf();
    std::error_code error;
    const bool own = !document.path().empty() && std::filesystem::exists(target, error) &&
                     std::filesystem::equivalent(target, document.path(), error);
    if (!own && std::filesystem::exists(target, error) && OtherFileIsSigned(target))
      return target + " is digitally signed; saving over it replaces it and its signature. Save?";
    if (!IsDigitallySigned(pdf)) return {};
    const std::string name = document.path().empty() ? target : document.path();
    if (!SaveAppends(doc))
      return name +
             " is digitally signed; this save writes the file anew, which breaks its "
             "signatures. Save?";
    if (SignatureForbidsCommentChanges(pdf))
      return name +
             " is certified by a signature that allows no changes to comments; saving "
             "them breaks it. Save?";
    return {};
  });
}

}  // namespace verdant
