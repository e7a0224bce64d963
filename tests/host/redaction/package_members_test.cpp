// The PDF documents a package carries, worked on one at a time: which go
// back into the package, and what a member marked as redacted asks of it.

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <fstream>

#include "host/document/model/model_document.h"
#include "host/runtime/core/host_errors.h"
#include "host/tables/served_tables.h"
#include "pdmodel_table.h"
#include "tests/host/redaction/redaction_fixture.h"

namespace verdant::testing {
namespace {

/// A package holding "member.pdf", one page that reads "Public Secret Words"
/// in Helvetica 12 at (72, 700), "Secret" at about x 108..143.
std::string WritePackage(const Scratch& scratch) {
  QPDF member;
  member.emptyPDF();
  QPDFObjectHandle page = member.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Page /MediaBox [0 0 612 792] /Resources << /Font << /F1 << /Type /Font "
      "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>"));
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                   &member, "BT /F1 12 Tf 72 700 Td (Public Secret Words) Tj ET"));
  QPDFPageDocumentHelper(member).addPage(page, false);
  const std::string memberPath = scratch.Path("member.pdf");
  // The member has to be on disk before the package is built, because createFileSpec below is
  // given its path and not its bytes.
  QPDFWriter(member, memberPath.c_str()).write();

  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper(pdf).addPage(
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>")),
      false);
  // The /Collection entry in the catalog is what turns a PDF with attachments into a package; the
  // page added above is just its cover.
  pdf.getRoot().replaceKey("/Collection", QPDFObjectHandle::parse("<< /Type /Collection >>"));
  QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(
      "member.pdf", QPDFFileSpecObjectHelper::createFileSpec(pdf, "member.pdf", memberPath));
  const std::string path = scratch.Path("package.pdf");
  QPDFWriter(pdf, path.c_str()).write();
  return path;
}

/// The text of the member as the saved package holds it.
std::string MemberText(const Scratch& scratch, const std::string& package) {
  // Reads the package back with qpdf alone, so the result does not rest on the host's own reading
  // of it. A package without "member.pdf" makes at() throw, which fails the test.
  QPDF pdf;
  pdf.processFile(package.c_str());
  auto files = QPDFEmbeddedFileDocumentHelper(pdf).getEmbeddedFiles();
  const std::shared_ptr<Buffer> data =
      files.at("member.pdf")->getEmbeddedFileStream().getStreamData();
  // A new name, because WritePackage left the unredacted member.pdf in the same folder. The stream
  // is a temporary that closes at the end of its statement, so the bytes are on disk before
  // pdftotext runs.
  const std::string path = scratch.Path("member-out.pdf");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data->getBuffer()),
             static_cast<std::streamsize>(data->getSize()));
  return Shell("pdftotext -q '" + path + "' -");
}

enum class Step { kLookOnly, kAnswerTrue, kRedactAnswerFalse, kRedactThenFail };

// Called by UpdatePackageMembers with an open member; the answer says whether the member changed.
// The data pointer is the test's own Step, which has to live until that call returns.
bool Work(PDDoc member, void* data) {
  const Step step = *static_cast<Step*>(data);
  if (step == Step::kLookOnly) return false;
  if (step == Step::kAnswerTrue) return true;
  // Encloses "Secret" with about a point to spare on either side: 107 to 144 around 108 to 143.
  // The page index counts in the member, not in the package.
  const std::vector<RedactionArea> areas{AreaOver(0, 107, 696, 144, 712)};
  const RedactionApplyRequest request = RequestFor(areas);
  EXPECT_TRUE(Tool().ApplyRedaction(member, &request));
  // Set before the step ends, so that both the false answer and the raised error leave a member
  // that is already marked.
  Tool().SetDocStateBits(member, kDocStateRedacted);
  if (step == Step::kRedactThenFail) RaiseError(kErrGeneral, "a later step failed");
  return false;  // the answer of a caller that lost track of the change
}

TEST(PackageMembers, ARedactedMemberGoesBackIntoThePackageHoweverTheWorkEnds) {
  // What the package should show afterwards: changed and fullSave are its document flags,
  // secretKept is whether the word is still in the saved member.
  struct Case {
    const char* what;
    Step step;
    std::int32_t error;
    bool changed, fullSave, secretKept;
  };
  const Case cases[] = {
      {"looked at only", Step::kLookOnly, 0, false, false, true},
      {"answered as changed", Step::kAnswerTrue, 0, true, false, true},
      {"redacted, answered as unchanged", Step::kRedactAnswerFalse, 0, true, true, false},
      {"redacted, then a failure", Step::kRedactThenFail, kErrGeneral, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch scratch;
    const PDDoc package = OpenDocument(WritePackage(scratch));
    Step step = c.step;
    // The last case expects two things at once: the error reaches the caller, and the redacted
    // member is in the package all the same.
    const std::int32_t error =
        ErrorCodeOf([&] { Tool().UpdatePackageMembers(package, &Work, &step); });
    EXPECT_EQ(error, c.error);
    // Read before the save, which is expected to clear both flags.
    const std::uint32_t flags = PDModelServed().table.DocFlags(package);
    EXPECT_EQ((flags & kPDDocNeedsSave) != 0, c.changed);
    EXPECT_EQ((flags & kPDDocRequiresFullSave) != 0, c.fullSave);
    const std::string saved = scratch.Path("saved.pdf");
    SaveDocument(package, saved);
    EXPECT_EQ(PDModelServed().table.DocFlags(package) & (kPDDocNeedsSave | kPDDocRequiresFullSave),
              0u)
        << "a save writes the whole document";
    PDModelServed().table.CloseDoc(package);
    const std::string text = MemberText(scratch, saved);
    // Guards the next check: if no text came out at all, a missing "Secret" would prove nothing.
    EXPECT_NE(text.find("Public"), std::string::npos) << text;
    EXPECT_EQ(text.find("Secret") != std::string::npos, c.secretKept) << text;
  }
}

}  // namespace
}  // namespace verdant::testing
