// Printing to a queue of a real printing system (a private cupsd on
// loopback whose printer's device is a file): the printer chosen through
// Qt's print support is sent the sheets as a PDF, so the paper gets text in
// its fonts and no pictures, at the size chosen, with the copies asked for;
// a queue that refuses the job is reported, naming it.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QPrinter>
#include <QPrinterInfo>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/print/print_job.h"
#include "host/runtime/core/host_errors.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "tests/host/print/commented_text_pdf.h"
#include "tests/support/print_server.h"
#include "tests/support/viewer_driver.h"

namespace {

namespace fs = std::filesystem;
using verdant::testing::CommandOutput;
using verdant::testing::PageSizeOf;

constexpr const char* kQueue = "Office";
constexpr const char* kClosedQueue = "Closed";

class PrintQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    cups_ = verdant::testing::PrintServer::Start(why);
    if (!cups_) VIDADI_PEER_MISSING(why);
    ASSERT_TRUE(cups_->AddQueue(kQueue, why)) << why;
    ASSERT_TRUE(cups_->AddQueue(kClosedQueue, why)) << why;
    ASSERT_TRUE(cups_->RefuseJobs(kClosedQueue, why)) << why;
    // Qt's print support and this program ask the server CUPS_SERVER names.
    setenv("CUPS_SERVER", cups_->address().c_str(), 1);
    cupsSetServer(nullptr);
    folder_ = fs::temp_directory_path() / ("verdant-queue-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    document_ = verdant::testing::WriteCommentedTextPdf(folder_.string());
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  std::unique_ptr<verdant::testing::PrintServer> cups_;
  fs::path folder_;
  std::string document_;
  verdant::testing::ViewerDriver viewer_;
};

TEST_F(PrintQueueTest, APrinterGetsTextInItsFontsAtTheSizeChosenWithItsCopies) {
  ASSERT_FALSE(document_.empty());
  ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(QString::fromLatin1(kQueue)))
      << "Qt lists the queue";
  viewer_.Open(document_);
  vidadi::AnnotFactory()->SetPrintCommentPopups(true);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(QString::fromLatin1(kQueue));
  ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setCopyCount(2);
  printer.setCollateCopies(true);
  verdant::PrintDocument(viewer_.window().document()->doc(), printer, verdant::PrintRange{1, 2});
  vidadi::AnnotFactory()->SetPrintCommentPopups(false);
  std::string why;
  ASSERT_TRUE(cups_->WaitUntilIdle(kQueue, why)) << why;

  const std::string out = cups_->Output(kQueue).string();
  ASSERT_TRUE(fs::exists(out)) << cups_->ErrorLog();
  EXPECT_EQ(std::system(("qpdf --check '" + out + "' >/dev/null").c_str()), 0);
  // Two collated copies of pages 2 and 3, each an A4 sheet with its text.
  EXPECT_NE(CommandOutput("pdfinfo '" + out + "'").find("Pages:           4"), std::string::npos);
  const char* const pages[] = {"Page 2:", "Page 3:", "Page 2:", "Page 3:"};
  for (int sheet = 1; sheet <= 4; ++sheet) {
    EXPECT_EQ(PageSizeOf(out, sheet), (std::array{595, 842})) << "sheet " << sheet;
    const std::string n = std::to_string(sheet);
    EXPECT_NE(
        CommandOutput("pdftotext -f " + n + " -l " + n + " '" + out + "' -").find(pages[sheet - 1]),
        std::string::npos)
        << "sheet " << sheet;
  }
  EXPECT_NE(CommandOutput("pdffonts '" + out + "'").find("Times-Roman"), std::string::npos);
  // No picture of a sheet: what pictures there are, are the comments' own.
  EXPECT_EQ(CommandOutput("pdfimages -list '" + out + "' | awk 'NR > 2 && $4 > 1000' | wc -l"),
            "0\n");
  EXPECT_LT(fs::file_size(out), 256u * 1024);
}

TEST_F(PrintQueueTest, AQueueThatRefusesTheJobIsReportedByName) {
  ASSERT_FALSE(document_.empty());
  viewer_.Open(document_);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(QString::fromLatin1(kClosedQueue));
  printer.setDocName(QStringLiteral("report.pdf"));
  try {
    verdant::PrintDocument(viewer_.window().document()->doc(), printer);
    ADD_FAILURE() << "printed on a queue that takes no jobs";
  } catch (const verdant::HostError& error) {
    EXPECT_NE(error.detail().find("printing report.pdf on Closed: "), std::string::npos)
        << error.detail();
  }
  EXPECT_FALSE(fs::exists(cups_->Output(kClosedQueue)));
}

}  // namespace
