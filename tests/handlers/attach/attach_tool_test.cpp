// The file attachment as a person uses it: pick the tool, click, choose a
// file; save the document; save the embedded file elsewhere and open it.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cmath>
#include <string>

#include "core/files/host_path.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/attach/vx_attach.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/front_page.h"
#include "tests/support/viewer_driver.h"
#include "types/attach/embedded_file_spec.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;
using vidadi::testing::FrontPageAnnots;
using vidadi::testing::ShownOnPage;

/// Every byte value, line ends and zeros: what a text mode would spoil.
std::string BinaryBytes() {
  // Forty rounds of the 256 byte values give 10240 bytes, and the mixed line ends bring the total
  // to 10244. The loop counter is an int because an unsigned char would wrap at 256 and never end
  // the loop.
  std::string bytes;
  for (int round = 0; round < 40; ++round)
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes + "\r\n\n\r";
}

// The function returns void because a fatal gtest assertion leaves by a plain return. It ends only
// this helper: the calling test runs on after a failed open.
void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A file that can't be opened gives a marker with its path instead of an empty string, so a
// comparison fails and shows which file was absent.
std::string ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing " + path.toStdString() + ">";
  return file.readAll().toStdString();
}

class AttachToolTest : public ::testing::Test {
 protected:
  // The button is looked up by its Qt object name, so renaming the tool's action breaks this
  // helper. Triggering the action selects the tool without depending on where the toolbar is laid
  // out.
  void PickTool() {
    QAction* button =
        viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:FileAttachment"));
    ASSERT_NE(button, nullptr) << "the attachment's button is on the commenting toolbar";
    button->trigger();
  }
  // Asks for the active document on each call, so a test must open one first.
  VXDoc Doc() { return gHost.verdView->GetActiveDoc(); }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  // Each test gets its own temporary folder, which Qt deletes with the fixture. The exact
  // directory listings below rely on it starting empty.
  QTemporaryDir folder;
};

TEST_F(AttachToolTest, AnAttachedFileIsSavedWithTheDocumentAndExtractedByteForByte) {
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));
  const std::string bytes = BinaryBytes();
  const QString source = folder.filePath(QStringLiteral("figures.bin"));
  WriteFile(source, bytes);

  PickTool();
  // The answer is set before the click, because the file dialog comes up while the click is still
  // being handled.
  viewer.AnswerFileDialog(source.toStdString());
  const QPoint at = ShownOnPage(viewer, 200, 400);
  // The one step stays at the starting point, so this is a click and not a drag.
  viewer.ClickSteps(at, {{at, false}});
  // Fatal on a wrong count, because later lines take element 0 of the same list.
  ASSERT_EQ(FrontPageAnnots("FileAttachment").size(), 1u);
  EXPECT_EQ(gHost.verdView->AnnotSelectionCount(Doc()), 1) << "the new attachment is selected";

  ASSERT_TRUE(window.Save());
  // The saved file is read with qpdf instead of the host's own model, so the check covers what was
  // really written to disk.
  QPDF saved;
  saved.processFile(window.document()->savePath().c_str());
  bool found = false;
  QPDFObjectHandle firstPage = saved.getAllPages().at(0);
  for (QPDFObjectHandle annot : firstPage.getKey("/Annots").aitems()) {
    // Other annotations on the page are passed over. A loop that met no attachment would check
    // nothing, which is why found is tested afterwards.
    if (!annot.getKey("/Subtype").isNameAndEquals("/FileAttachment")) continue;
    found = true;
    EXPECT_EQ(annot.getKey("/Contents").getUTF8Value(), "figures.bin");
    QPDFObjectHandle filing = annot.getKey("/FS");
    EXPECT_EQ(filing.getKey("/UF").getUTF8Value(), "figures.bin");
    // The stream is decoded through its filters first, so the comparison holds whether or not the
    // save compressed it.
    const auto data = filing.getKey("/EF").getKey("/F").getStreamData(qpdf_dl_all);
    // Built from pointer and size, since the data holds zero bytes that would cut a C string
    // short.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()),
              bytes);
  }
  EXPECT_TRUE(found);

  const QString copy = folder.filePath(QStringLiteral("copy.bin"));
  viewer.AnswerFileDialog(copy.toStdString());
  ExtractAttachment(Doc(), FrontPageAnnots("FileAttachment")[0]);
  EXPECT_EQ(ReadFile(copy), bytes);

  // Opening asks first; declining writes and starts nothing.
  viewer.AnswerMessageBox(QMessageBox::Cancel);
  // With the question answered by Cancel, the call must report false.
  EXPECT_FALSE(gHost.verdViewUI->OpenFileAttachment(
      Doc(), AttachmentFileSpecification(FrontPageAnnots("FileAttachment")[0])));
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(AttachToolTest, AHostileNameFromTheDocumentLandsOnlyInTheChosenFolder) {
  viewer.Open(samples.WithPages(1));
  const QString source = folder.filePath(QStringLiteral("plain.txt"));
  WriteFile(source, "harmless");
  const QString chosen = folder.filePath(QStringLiteral("chosen/inner"));
  ASSERT_TRUE(QDir().mkpath(chosen));
  const ZilDoc zilDoc = gHost.pdModel->ZilDocOfDoc(gHost.verdView->PDDocOfDoc(Doc()));

  struct Case {
    const char* name;
    const char* proposed;
  };
  // Each case pairs a stored name with its last component, the only part the dialog may propose.
  // "C:\\a\\b" gives "b", so backslashes must count as separators on every platform.
  for (const Case& hostile :
       {Case{"../../x", "x"}, Case{"/etc/passwd", "passwd"}, Case{"C:\\a\\b", "b"}}) {
    SCOPED_TRACE(hostile.name);
    const ZilObj filing = NewEmbeddedFileSpec(zilDoc, CHostPath(source.toUtf8().constData(), true));
    // Both name keys get the hostile text, so the result doesn't depend on which one the
    // extraction reads.
    for (const char* key : {"F", "UF"}) {
      gHost.zil->DictPut(filing, gHost.core->InternAtom(key),
                         gHost.zil->NewString(zilDoc, false, hostile.name,
                                              std::char_traits<char>::length(hostile.name)));
    }
    QString proposed;
    // The callback writes to proposed by reference while ExtractFileAttachment runs, so the
    // variable has to outlive that call.
    viewer.AnswerDialog([&](QDialog* dialog) {
      auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      proposed = box->text();
      // The user keeps the proposed name and picks the folder.
      box->setText(QDir(chosen).filePath(proposed));
      // Queued, so the dialog is accepted from its event loop once this callback has returned, not
      // from inside it.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    EXPECT_TRUE(gHost.verdViewUI->ExtractFileAttachment(Doc(), filing));
    EXPECT_EQ(proposed.toStdString(), hostile.proposed);
    EXPECT_EQ(ReadFile(QDir(chosen).filePath(QString::fromLatin1(hostile.proposed))), "harmless");
  }
  // Nothing landed beside the chosen folder or above it.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            (QStringList{QStringLiteral("chosen"), QStringLiteral("plain.txt")}));
  // The listings would show a stray file: "../../x" taken literally from chosen/inner resolves to
  // x in the temporary folder itself.
  EXPECT_EQ(QDir(folder.filePath(QStringLiteral("chosen")))
                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{QStringLiteral("inner")});
  // The three proposed names differ, so each case leaves its own file and none overwrites another.
  EXPECT_EQ(QDir(chosen).entryList(QDir::Files).size(), 3);
}

}  // namespace
}  // namespace vidadi
