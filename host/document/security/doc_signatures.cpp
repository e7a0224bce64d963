#include "doc_signatures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <filesystem>

#include "host_errors.h"
#include "low_level_document.h"
#include "model_document.h"

namespace verdant {

namespace {
constexpr const char* kSignatureField = "/Sig";
}  // namespace

bool IsDigitallySigned(QPDF& pdf) {
  if (pdf.getRoot().hasKey("/Perms")) return true;
  QPDFAcroFormDocumentHelper form(pdf);
  if (!form.hasAcroForm()) return false;
  for (QPDFFormFieldObjectHelper& field : form.getFormFields()) {
    // The field's type may be inherited from a parent; the helper looks there too.
    if (field.getFieldType() == kSignatureField && !field.getValue().isNull()) return true;
  }
  return false;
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
