// Permissions from a file's encryption settings, on a file that qpdf
// encrypted with restrictions and an empty user password.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/document/model/model_document.h"
#include "tests/host/document/annots/annot_test_support.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant::testing {
namespace {

// Writes a one-page sample encrypted with a 256-bit key. The user password is part of the file
// name, so an empty one gives "locked-.pdf". The path is returned even when qpdf fails, with the
// failure recorded.
std::string Encrypt(SamplePdfs& files, const std::string& user, const char* restrictions) {
  const std::string plain = files.WithPages(1);
  const std::string path = (files.folder() / ("locked-" + user + ".pdf")).string();
  const std::string command = "qpdf --encrypt '" + user + "' owner-secret 256 " + restrictions +
                              " -- '" + plain + "' '" + path + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return path;
}

struct Ask {
  PDPermObject object;
  PDPermOperation operation;
  // Expected answer for the restricted file; the unrestricted one must grant every row.
  bool grantedWhenLocked;
};

// Forbidding modification and extraction refuses creating, changing, deleting and copying. Viewing
// and printing are not restricted by those options and stay granted.
const Ask kAsks[] = {
    {kPDPermAnnots, kPDPermCreate, false},        {kPDPermAnnots, kPDPermModify, false},
    {kPDPermAnnots, kPDPermDelete, false},        {kPDPermAnnots, kPDPermCopy, false},
    {kPDPermAnnots, kPDPermView, true},           {kPDPermDocument, kPDPermPrint, true},
    {kPDPermDocument, kPDPermCopy, false},        {kPDPermPage, kPDPermDelete, false},
    {kPDPermScripts, kPDPermReachNetwork, false},
};

TEST(DocPermission, FollowsTheEncryptionSettings) {
  SamplePdfs files;
  // The empty user password lets this open without one being given, while the restrictions still
  // apply.
  OpenDoc locked(Encrypt(files, "", "--modify=none --extract=n"));
  OpenDoc plain(files.WithPages(1));
  for (const Ask& ask : kAsks) {
    const std::int32_t answer =
        Model().CheckDocPermission(locked.doc(), ask.object, ask.operation, 0);
    // Compared as a yes or no, so any answer other than kPDPermGranted counts as a refusal.
    EXPECT_EQ(answer == kPDPermGranted, ask.grantedWhenLocked)
        << "object " << ask.object << " operation " << ask.operation;
    EXPECT_EQ(Model().CheckDocPermission(plain.doc(), ask.object, ask.operation, 0),
              kPDPermGranted);
  }
  // An unknown operation raises an error naming its number, even on a file that grants everything
  // asked above.
  const HostError unknown =
      ErrorOf([&] { Model().CheckDocPermission(plain.doc(), kPDPermAnnots, 99, 0); });
  EXPECT_EQ(unknown.code(), kErrBadParameter);
  EXPECT_NE(unknown.detail().find("99"), std::string::npos) << unknown.detail();
}

TEST(DocPermission, AFileNeedingAPasswordIsRefusedClearly) {
  SamplePdfs files;
  const std::string path = Encrypt(files, "user-secret", "");
  // No password is passed, so opening must fail, with a detail that names both the file and the
  // reason.
  const HostError error = ErrorOf([&] { OpenDocument(path); });
  EXPECT_EQ(error.code(), kErrBadParameter);
  EXPECT_NE(error.detail().find(path), std::string::npos) << error.detail();
  EXPECT_NE(error.detail().find("password"), std::string::npos) << error.detail();
}

}  // namespace
}  // namespace verdant::testing
