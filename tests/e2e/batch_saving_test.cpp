// verdant --batch saving: what the script did not touch survives (links,
// form fields, outlines, unknown annotations and keys, other programs'
// appearances), encryption is kept with its passwords, a file's mode is
// kept, a signature stays valid with the comments appended after it, and a
// save that would break one happens only with --yes.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/fixture_pdfs.h"
#include "tests/e2e/ppm_picture.h"
#include "tests/e2e/program_run.h"
#include "tests/support/look_folder.h"
#include "tests/support/needs/machine_needs.h"

namespace {

namespace fs = std::filesystem;

// Runs the batch program on small PDFs and then reopens the result with qpdf, and in places with
// renderers or a signature checker, to compare it with what went in. Nearly all the cases share
// one script, which adds a red square and logs how many comments the script sees. A case prepares
// its input in the fixture's folder, runs the script, checks exit status and messages, then looks
// at the saved objects, bytes or pixels. Where output replaces input, the old bytes must be read
// before the run, since nothing else keeps them.
constexpr const char* kAddsARedSquare =
    "var s = this.addAnnot({ type: 'Square', page: 0, rect: [20, 100, 120, 200], width: 4,\n"
    "                        strokeColor: ['RGB', 1, 0, 0] });\n"
    "console.log(this.getVidadi().length);\n";

// Works on decoded data, so a stream that was merely recompressed by the save still compares
// equal. The bytes are copied because the buffer is released on return, and the explicit size
// keeps any zero bytes.
std::string StreamBytes(QPDFObjectHandle stream) {
  const auto data = stream.getStreamData();
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// Looks at the first page only, and at() throws if there is none. The array counts pop-ups and
// widgets too, so its length can exceed what getVidadi() reports: one added square logs 1 but
// takes two entries.
QPDFObjectHandle PageAnnots(QPDF& pdf) {
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  return page.getKey("/Annots");
}

/// The page's annotations by subtype (the last of each).
std::map<std::string, QPDFObjectHandle> AnnotsBySubtype(QPDF& pdf) {
  // Later entries overwrite earlier ones, so two squares on a page collapse into one. Anything
  // that must tell them apart has to search by /NM instead.
  std::map<std::string, QPDFObjectHandle> found;
  for (QPDFObjectHandle annot : PageAnnots(pdf).aitems())
    found[annot.getKey("/Subtype").getName()] = annot;
  return found;
}

class BatchSavingTest : public verdant::e2e::BatchFolderTest {
 protected:
  BatchSavingTest() : BatchFolderTest("saving", 200) {}

  // The result is a wait status, not a plain exit code, so compare it with 0 only. qpdf --check
  // also exits non-zero for mere warnings, so expecting 0 demands a file without them.
  int Tool(const std::string& command) const {
    return std::system((command + " >/dev/null 2>&1").c_str());
  }
};

TEST_F(BatchSavingTest, WhatTheScriptDidNotTouchSurvives) {
  verdant::e2e::WriteRichPdf(Path("rich.pdf"));
  // The handles in old belong to this object, so it has to stay alive until the last comparison.
  QPDF before;
  before.processFile(Path("rich.pdf").c_str());
  auto old = AnnotsBySubtype(before);

  const auto run = Batch(kAddsARedSquare, "rich.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Tool("qpdf --check " + Path("out.pdf")), 0);

  QPDF after;
  after.processFile(Path("out.pdf").c_str());
  auto now = AnnotsBySubtype(after);
  ASSERT_EQ(PageAnnots(after).getArrayNItems(), 6);  // the new square and its pop-up
  EXPECT_EQ(now["/Link"].getKey("/A").getKey("/URI").getStringValue(), "https://vidadi.example/");
  EXPECT_EQ(now["/Popup"].getKey("/Parent").getKey("/Subtype").getName(), "/Square");
  for (const char* subtype : {"/ZZ_Vendorish", "/Widget"}) {
    SCOPED_TRACE(subtype);
    // Only lengths are compared here: the text names nested indirect objects by number, such as 7
    // 0 R, and a save may number them differently. The contents are checked key by key below.
    EXPECT_EQ(now[subtype].unparseResolved().size(), old[subtype].unparseResolved().size());
    EXPECT_EQ(StreamBytes(now[subtype].getKey("/AP").getKey("/N")),
              StreamBytes(old[subtype].getKey("/AP").getKey("/N")));
  }
  EXPECT_EQ(now["/ZZ_Vendorish"].getKey("/ZZ_Data").unparse(),
            old["/ZZ_Vendorish"].getKey("/ZZ_Data").unparse());
  EXPECT_EQ(now["/Widget"].getKey("/V").getUTF8Value(), "Ada");
  QPDFObjectHandle fields = after.getRoot().getKey("/AcroForm").getKey("/Fields");
  ASSERT_EQ(fields.getArrayNItems(), 1);
  // A field and its widget can be one merged dictionary. The form must still point at that same
  // object, because an equal copy would let the value and the drawn widget drift apart.
  EXPECT_TRUE(fields.getArrayItem(0).isSameObjectAs(now["/Widget"]));
  // The other program's square keeps its own keys and appearance.
  QPDFObjectHandle theirs;
  // The page now holds two squares, so the map by subtype cannot single out the old one. The
  // isString() test comes first because /NM is optional.
  for (QPDFObjectHandle annot : PageAnnots(after).aitems()) {
    if (annot.getKey("/NM").isString() && annot.getKey("/NM").getUTF8Value() == "other-1")
      theirs = annot;
  }
  ASSERT_TRUE(theirs.isDictionary());
  EXPECT_EQ(theirs.getKey("/ZZ_Private").getUTF8Value(), "kept as it was");
  EXPECT_EQ(StreamBytes(theirs.getKey("/AP").getKey("/N")), "0 0 1 rg 0 0 100 100 re f");
  std::vector<std::string> titles;
  for (auto& item : QPDFOutlineDocumentHelper(after).getTopLevelOutlines())
    titles.push_back(item.getTitle());
  EXPECT_EQ(titles, (std::vector<std::string>{"One", "Two"}));

  // Drawn by two renderers, left in the test output folder for a look;
  // poppler's picture is read point by point.
  const fs::path look = verdant::testing::LookFolder("verdant_saved_rich");
  // The look folder may still hold the picture of an earlier run, and without the overwrite option
  // copy_file would throw.
  fs::copy_file(Path("out.pdf"), look / "out.pdf", fs::copy_options::overwrite_existing);
  const std::string saved = (look / "out.pdf").string();
  ASSERT_EQ(Tool("pdftoppm -r 72 -png " + saved + " " + (look / "poppler").string()), 0);
  ASSERT_EQ(Tool("mutool draw -q -r 72 -o " + (look / "mupdf.png").string() + " " + saved), 0);
  // With -singlefile no page number is added to the name, so the result is picture.ppm, the name
  // read below.
  ASSERT_EQ(Tool("pdftoppm -r 72 -singlefile " + saved + " " + Path("picture")), 0);
  std::cout << "pictures in " << look << "\n";
  const verdant::e2e::Picture picture(Path("picture.ppm"));
  const struct {
    const char* what;
    int x, y;
    std::array<int, 3> colour;
  } points[] = {
      {"their square", 200, 200, {0, 0, 255}},
      {"the text field", 215, 35, {0, 153, 0}},
      {"the unknown annotation", 45, 45, {255, 128, 0}},
      {"the new square's border", 21, 150, {255, 0, 0}},
      {"inside the new square", 70, 150, {255, 255, 255}},
  };
  // At 72 dpi one pixel is one point. The new square spans x 20 to 120 with a border 4 wide, so x
  // 21 hits its left border and x 70 its unfilled middle. The tolerance of 3 allows for rounding,
  // as when half of 255 becomes 127 or 128.
  for (const auto& p : points) {
    SCOPED_TRACE(p.what);
    const std::array<int, 3> got = picture.At(p.x, p.y);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], p.colour[i], 3) << i;
  }
}

TEST_F(BatchSavingTest, AnEncryptedInputStaysEncryptedWithItsPasswords) {
  verdant::e2e::WriteEncryptedPdf(Path("in.pdf"), Path("locked.pdf"), "user", "owner");
  Write("password.txt", "user\r\n");  // the line end is no part of it
  const auto run = Batch(kAddsARedSquare, "locked.pdf",
                         {"--password-file", Path("password.txt"), "-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\n");
  for (const char* password : {"user", "owner"}) {
    SCOPED_TRACE(password);
    QPDF saved;
    // processFile throws if the password is refused, so reaching the next line already proves that
    // this one still opens the file.
    saved.processFile(Path("out.pdf").c_str(), password);
    EXPECT_TRUE(saved.isEncrypted());
    EXPECT_EQ(saved.getEncryptionKey().size(), 32u);  // AES-256 still
    // The permission bits are stored in the file and read the same way whichever password opened
    // it, so the ban on printing must show for the owner too.
    EXPECT_FALSE(saved.allowPrintLowRes());
    EXPECT_EQ(PageAnnots(saved).getArrayNItems(), 2);  // a square and its pop-up
  }
  EXPECT_NE(Tool("qpdf --check " + Path("out.pdf")), 0);  // no way in without one
  EXPECT_EQ(Tool("qpdf --check --password=user " + Path("out.pdf")), 0);
}

TEST_F(BatchSavingTest, SavingOverTheInputKeepsItsMode) {
  // 0640 differs from the 0644 that new files get under the common umask 022, so a replacement
  // created with default rights would be noticed.
  fs::permissions(Path("in.pdf"), fs::perms(0640));
  const auto run = Batch(kAddsARedSquare, "in.pdf", {"-o", Path("in.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fs::status(Path("in.pdf")).permissions(), fs::perms(0640));
  // Runs without -o, so it only reads. The count of 1 shows that the square really went into the
  // input file.
  const auto again = Batch("console.log(this.getVidadi().length);", "in.pdf");
  EXPECT_EQ(again.out, "1\n") << again.err;
}

TEST_F(BatchSavingTest, ASignatureStaysValidWithTheCommentsAppendedAfterIt) {
  VIDADI_NEEDS(verdant::testing::HaveProgram("podofosign"), "podofosign", "libpodofo-utils");
  VIDADI_NEEDS(verdant::testing::HaveProgram("pdfsig"), "pdfsig", "poppler-utils");
  VIDADI_NEEDS(verdant::testing::HaveProgram("openssl"), "openssl", "openssl");
  // Makes a throwaway key and a self-signed certificate for the signing step below. -nodes leaves
  // the key without a passphrase, so nothing stops to prompt for one.
  ASSERT_EQ(Tool("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Signer -keyout " +
                 Path("key.pem") + " -out " + Path("cert.pem")),
            0);
  ASSERT_EQ(Tool("podofosign -in " + Path("in.pdf") + " -out " + Path("signed.pdf") + " -cert " +
                 Path("cert.pem") + " -pkey " + Path("key.pem")),
            0);
  const std::string signedBytes = Read("signed.pdf");
  // Over the signed file itself, without --yes: nothing is asked, nothing breaks.
  const auto run = Batch(kAddsARedSquare, "signed.pdf", {"-o", Path("signed.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // A signature covers exact byte ranges, so the old file must remain as an unchanged prefix. A
  // shorter result fails as well, because compare() then sees fewer bytes than it was given.
  EXPECT_EQ(Read("signed.pdf").compare(0, signedBytes.size(), signedBytes), 0);
  const auto check = verdant::e2e::RunProgram("/usr/bin/pdfsig", {Path("signed.pdf")});
  EXPECT_NE(check.out.find("Signature is Valid."), std::string::npos) << check.out;
  // pdfsig prints this phrase when the signature covers the whole file. Its absence shows that the
  // comments were added behind the signed part.
  EXPECT_EQ(check.out.find("Total document signed"), std::string::npos) << "changes follow it";
  EXPECT_EQ(Tool("qpdf --check " + Path("signed.pdf")), 0);
  QPDF saved;
  saved.processFile(Path("signed.pdf").c_str());
  EXPECT_EQ(PageAnnots(saved).getArrayNItems(), 3);  // the signature's widget, a square, its pop-up
}

TEST_F(BatchSavingTest, ASaveThatBreaksASignatureIsRefusedWithoutYes) {
  // A certification that allows no changes, and a signed file too damaged to append to.
  verdant::e2e::WriteSignedPdf(Path("certified.pdf"));
  {
    QPDF pdf;
    pdf.processFile(Path("certified.pdf").c_str());
    QPDFObjectHandle signature =
        pdf.getRoot().getKey("/AcroForm").getKey("/Fields").getArrayItem(0).getKey("/V");
    // /P 1 under DocMDP is the strictest certification level: any change to the document
    // invalidates it.
    signature.replaceKey("/Reference",
                         QPDFObjectHandle::parse("[<< /Type /SigRef /TransformMethod /DocMDP "
                                                 "/TransformParams << /P 1 /V /1.2 >> >>]"));
    pdf.getRoot().replaceKey("/Perms", QPDFObjectHandle::newDictionary());
    // The handle shares its object with the field's /V, so the catalog and the form refer to the
    // same signature.
    pdf.getRoot().getKey("/Perms").replaceKey("/DocMDP", signature);
    // qpdf reads objects from the source file as it needs them, so writing straight over
    // certified.pdf would destroy what is still to be read. Hence a second name and a rename.
    const std::string written = Path("certified.pdf.new");  // the writer keeps the name
    QPDFWriter writer(pdf, written.c_str());
    writer.write();
    fs::rename(Path("certified.pdf.new"), Path("certified.pdf"));
  }
  verdant::e2e::WriteSignedPdf(Path("damaged.pdf"));
  std::string damaged = Read("damaged.pdf");
  // "startxref" has 9 letters and a line end follows, so +10 lands on the first digit of the
  // offset: 1234 would become 9234. rfind picks the last one, which is where readers start.
  damaged.replace(damaged.rfind("startxref") + 10, 1, "9");  // the table is not where it says
  Write("damaged.pdf", damaged);
  const struct {
    const char* file;
    const char* why;
  } cases[] = {{"certified.pdf", "allows no changes to comments"},
               {"damaged.pdf", "writes the file anew"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string before = Read(c.file);
    const auto refused = Batch(kAddsARedSquare, c.file, {"-o", Path(c.file)});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(c.why), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("Declined (--yes accepts)"), std::string::npos) << refused.err;
    EXPECT_EQ(Read(c.file), before) << "nothing is written";
    // The order matters: the refused run left the file untouched, so this one starts from the same
    // bytes, with --yes as the only difference.
    const auto accepted = Batch(kAddsARedSquare, c.file, {"-o", Path(c.file), "--yes"});
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_NE(accepted.err.find("Accepted (--yes)"), std::string::npos) << accepted.err;
  }
  // A copy of a signed file beside it breaks nothing, so it needs no confirmation.
  verdant::e2e::WriteSignedPdf(Path("signed.pdf"));
  const auto copy = Batch(kAddsARedSquare, "signed.pdf", {"-o", Path("copy.pdf")});
  EXPECT_EQ(copy.status, 0) << copy.err;
  EXPECT_EQ(copy.err, "");
}

}  // namespace
