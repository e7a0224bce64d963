#include "host/window/document_password.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

namespace verdant {

namespace {

/// Whether reading the file with the password fails for want of the right one.
bool RefusesPassword(const std::string& path, const char* password) {
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  try {
    // Reads only the trailer and cross-references: the objects load lazily.
    pdf.processFile(path.c_str(), password);
    return false;
  } catch (const QPDFExc& failure) {
    return failure.getErrorCode() == qpdf_e_password;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool NeedsPassword(const std::string& path) { return RefusesPassword(path, nullptr); }

bool PasswordOpens(const std::string& path, const std::string& password) {
  return !RefusesPassword(path, password.c_str());
}

}  // namespace verdant
