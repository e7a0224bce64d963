#pragma once
// Small Java programs of ours that drive PDFBox (Debian's libpdfbox2-java),
// compiled when a test runs: another program's reading and writing of PDF
// and FDF.
#include <filesystem>
#include <string>

#include "tests/support/needs/machine_needs.h"

namespace verdant::e2e {

/// What PDFBox programs lack on this machine, with the package that brings it.
struct PdfBoxNeed {
  std::string missing;  ///< empty when they can run
  std::string package;
};
PdfBoxNeed PdfBoxMissing();

/// Leaves out (or under CI fails) a test that runs PDFBox where it cannot run.
#define VIDADI_NEEDS_PDFBOX()                                                               \
  do {                                                                                      \
    const ::verdant::e2e::PdfBoxNeed vidadi_need_ = ::verdant::e2e::PdfBoxMissing();        \
    VIDADI_NEEDS(vidadi_need_.missing.empty(), vidadi_need_.missing, vidadi_need_.package); \
  } while (false)

/// Compiles the Java file `source` into `folder`; on failure `errors` holds
/// the compiler's messages.
bool CompilePdfBox(const std::string& source, const std::filesystem::path& folder,
                   std::string& errors);

/// The start of a shell command that runs class `name` compiled into
/// `folder`; its arguments follow. PDFBox keeps its font cache in `folder`.
std::string PdfBoxCommand(const std::filesystem::path& folder, const std::string& name);

}  // namespace verdant::e2e
