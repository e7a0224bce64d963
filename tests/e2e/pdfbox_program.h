#pragma once
// Small Java programs of ours that drive PDFBox (Debian's libpdfbox2-java),
// compiled when a test runs: another program's reading and writing of PDF
// and FDF.
#include <filesystem>
#include <string>

namespace verdant::e2e {

/// Why PDFBox programs cannot run on this machine, or empty when they can.
std::string PdfBoxMissing();

/// Compiles the Java file `source` into `folder`; on failure `errors` holds
/// the compiler's messages.
bool CompilePdfBox(const std::string& source, const std::filesystem::path& folder,
                   std::string& errors);

/// The start of a shell command that runs class `name` compiled into
/// `folder`; its arguments follow. PDFBox keeps its font cache in `folder`.
std::string PdfBoxCommand(const std::filesystem::path& folder, const std::string& name);

}  // namespace verdant::e2e
