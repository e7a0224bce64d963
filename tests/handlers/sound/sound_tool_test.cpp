// The sound tool as a person uses it: pick it, click, record (the samples
// come from a WAVE file standing in for the microphone) or choose a file,
// confirm; the sound is saved with the document and plays back unchanged.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <QAction>
#include <QAudioDevice>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/sound/vx_sound.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/front_page.h"
#include "tests/support/needs/machine_needs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;
using vidadi::testing::FrontPageAnnots;
using vidadi::testing::ShownOnPage;

// 6000 samples at 8000 a second last 0.75 seconds and take 12000 bytes at two bytes each.
constexpr int kRate = 8000;
constexpr int kFrames = 6000;

// Appends the lowest byte first, as WAVE numbers need: 8000 is 0x1F40, so with two bytes it
// becomes 40 then 1F. Bytes of the value above the given count are dropped.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

/// 16-bit mono samples, little-endian as a WAVE file keeps them.
std::string Samples() {
  std::string samples;
  // The peak of 9000 fits well within 16 bits, and the cast keeps negative samples in two's
  // complement, so -1 becomes FFFF. A changing wave shows lost or swapped bytes that silence would
  // hide.
  for (int i = 0; i < kFrames; ++i)
    Put(samples, static_cast<std::uint16_t>(std::lround(9000 * std::sin(i * 0.07))), 2);
  return samples;
}

std::string Wave(const std::string& samples) {
  std::string out = "RIFF";
  // The RIFF size counts what follows its own 8 bytes: 36 bytes of the 44-byte header plus the
  // samples, here 12036.
  Put(out, 36 + static_cast<std::uint32_t>(samples.size()), 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  // From here on the format fields are 1 for plain PCM, 1 channel, the rate, the bytes per second
  // (16000), the bytes per frame (2) and the bits per sample (16). They depend on each other, so
  // changing the rate or width means changing them together.
  Put(out, 1, 2);
  Put(out, 1, 2);
  Put(out, kRate, 4);
  Put(out, kRate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, static_cast<std::uint32_t>(samples.size()), 4);
  return out + samples;
}

/// The samples of a WAVE file that verdant wrote (its header is 44 bytes).
std::string WaveSamples(const QString& path) {
  QFile file(path);
  // A text that no recording equals, so a file that was never written shows up plainly in the
  // failed comparison.
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll().mid(44).toStdString();
}

void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Gives each test a viewer and a private temporary folder, and restores the process-wide
// environment afterwards. The tests put their own WAVE files directly in the outer folder and not
// in its tmp subfolder, so Leftovers() counts just what landed in the latter.
class SoundToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Our temporary recordings land here, so that leftovers show.
    temp_ = folder.filePath(QStringLiteral("tmp"));
    QDir().mkpath(temp_);
    // The optional keeps an unset variable apart from one set to an empty text, so that TearDown()
    // can remove it again or put the old value back. The value is copied because setenv may
    // invalidate the pointer.
    if (const char* before = std::getenv("TMPDIR")) tmpdirBefore_ = before;
    setenv("TMPDIR", temp_.toUtf8().constData(), 1);
  }
  void TearDown() override {
    // The later tests of the program keep the temporary folder they were given.
    if (tmpdirBefore_)
      setenv("TMPDIR", tmpdirBefore_->c_str(), 1);
    else
      unsetenv("TMPDIR");
    unsetenv("VERDANT_SOUND_INPUT");
    unsetenv("VERDANT_SOUND_OUTPUT");
  }
  /// Clicks on the page with the sound tool; `answer` works the dialog.
  void PlaceSound(std::function<void(QDialog*)> answer) {
    QAction* button = viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:Sound"));
    ASSERT_NE(button, nullptr) << "the sound's button is on the commenting toolbar";
    ASSERT_TRUE(button->isEnabled());
    button->trigger();
    // The answer has to be in place before the click, because the click opens the dialog. The
    // tests read what their answer noted as soon as this method returns.
    viewer.AnswerDialog(std::move(answer));
    const QPoint at = ShownOnPage(viewer, 150, 500);
    viewer.ClickSteps(at, {{at, false}});
  }
  QStringList Leftovers() const { return QDir(temp_).entryList(QDir::Files); }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  QTemporaryDir folder;
  QString temp_;
  std::optional<std::string> tmpdirBefore_;
};

TEST_F(SoundToolTest, ARecordingIsSavedWithTheDocumentAndPlaysBackUnchanged) {
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));
  const std::string recorded = Samples();
  const QString microphone = folder.filePath(QStringLiteral("microphone.wav"));
  WriteFile(microphone, Wave(recorded));
  // Set before the dialog's record button is used, so that recording reads this file instead of a
  // device.
  setenv("VERDANT_SOUND_INPUT", microphone.toUtf8().constData(), 1);

  bool busyShown = false;
  // The lambda captures by reference, which works because the dialog is done before PlaceSound()
  // returns.
  PlaceSound([&](QDialog* dialog) {
    ViewerDriver::ClickItem(dialog, "recd");
    busyShown = ViewerDriver::Item(dialog, "Chas")->isVisible();
    EXPECT_FALSE(ViewerDriver::Item(dialog, "okay")->isEnabled()) << "no leaving while recording";
    // The wait is shorter than the 0.75 seconds of sound, so the samples must come faster than
    // real time. The size check on the saved file shows whether all of them arrived.
    QTest::qWait(200);  // the stand-in delivers all its samples meanwhile
    ViewerDriver::ClickItem(dialog, "stop");
    ViewerDriver::ClickItem(dialog, "okay");
  });
  EXPECT_TRUE(busyShown);
  ASSERT_EQ(FrontPageAnnots("Sound").size(), 1u);
  EXPECT_TRUE(Leftovers().isEmpty())
      << "our recording's file is removed once it is in the document";

  // The saved file is read with a separate PDF library, so the checks cover what was written and
  // not only what the viewer holds in memory.
  ASSERT_TRUE(window.Save());
  QPDF saved;
  saved.processFile(window.document()->savePath().c_str());
  bool found = false;
  QPDFObjectHandle firstPage = saved.getAllPages().at(0);
  for (QPDFObjectHandle annot : firstPage.getKey("/Annots").aitems()) {
    // The page may hold other annotations, so they are passed over. The flag makes the test fail
    // if no sound is among them.
    if (!annot.getKey("/Subtype").isNameAndEquals("/Sound")) continue;
    found = true;
    // 12000 bytes are 11.7 kilobytes, and the text names the whole ones.
    EXPECT_EQ(annot.getKey("/Contents").getUTF8Value(), "Sound clip (11 KB)");
    QPDFObjectHandle sound = annot.getKey("/Sound");
    EXPECT_EQ(sound.getDict().getKey("/R").getIntValue(), kRate);
    EXPECT_EQ(sound.getDict().getKey("/B").getIntValue(), 16);
    // Asks for the stream with its filters undone, so the size is that of the plain samples. Only
    // the size is compared here, because PDF keeps 16-bit samples high byte first, unlike WAVE;
    // the playback below compares the contents.
    const auto data = sound.getStreamData(qpdf_dl_all);
    EXPECT_EQ(data->getSize(), recorded.size());
  }
  EXPECT_TRUE(found);

  const QString speaker = folder.filePath(QStringLiteral("speaker.wav"));
  // Playback goes to this file, which is read right after the call, so the test counts on it being
  // complete by then.
  setenv("VERDANT_SOUND_OUTPUT", speaker.toUtf8().constData(), 1);
  PlayVidadIound(gHost.verdView->GetActiveDoc(), FrontPageAnnots("Sound")[0]);
  EXPECT_EQ(WaveSamples(speaker), recorded) << "the samples come back as they were recorded";
}

TEST_F(SoundToolTest, AFailedRecordingNeverDeletesTheUsersOwnFile) {
  // The refusal shows only where no sound input exists; under CI a machine with one fails here.
  if (!QMediaDevices::audioInputs().isEmpty())
    VIDADI_MISSING(
        "this machine has a microphone, so the refusal to record without one cannot show");
  viewer.Open(samples.WithPages(1));
  const QString mine = folder.filePath(QStringLiteral("my voice.wav"));
  const std::string voice = Wave(Samples());
  WriteFile(mine, voice);

  QString told;
  PlaceSound([&](QDialog* dialog) {
    // Prepared before the button that opens the file dialog is clicked.
    viewer.AnswerFileDialog(mine.toStdString());
    ViewerDriver::ClickItem(dialog, "chos");
    // The order matters: the user's file is chosen first, so the failed recording finds a choice
    // it could wrongly drop or a file it could wrongly delete as its own.
    ViewerDriver::ClickItem(dialog, "recd");  // there is no microphone
    // Read while the dialog is still open, since the label belongs to it.
    told = static_cast<QLabel*>(ViewerDriver::Item(dialog, "stat"))->text();
    ViewerDriver::ClickItem(dialog, "okay");
  });
  EXPECT_TRUE(told.contains(QStringLiteral("no sound input device"))) << told.toStdString();
  ASSERT_EQ(FrontPageAnnots("Sound").size(), 1u) << "the chosen file is still the sound";
  QFile kept(mine);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the user's file is still there";
  // Compares every byte, so a file emptied or overwritten in place is noticed as well as a deleted
  // one.
  EXPECT_EQ(kept.readAll().toStdString(), voice);
  EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(SoundToolTest, ARecordingThatCannotStartIsReportedAndNothingIsRecording) {
  viewer.Open(samples.WithPages(1));
  const QString broken = folder.filePath(QStringLiteral("broken.wav"));
  // The text has no RIFF header, so the input exists but cannot be read as a sound.
  WriteFile(broken, "not a sound at all");
  setenv("VERDANT_SOUND_INPUT", broken.toUtf8().constData(), 1);

  // Starts as true so that the test also fails if the answer never ran.
  bool recording = true;
  PlaceSound([&](QDialog* dialog) {
    viewer.AnswerMessageBox(QMessageBox::Ok);  // the report of the failure
    ViewerDriver::ClickItem(dialog, "recd");
    // Either sign counts as recording: a stop button that can be used or a record button that
    // cannot.
    recording = ViewerDriver::Item(dialog, "stop")->isEnabled() ||
                !ViewerDriver::Item(dialog, "recd")->isEnabled();
    EXPECT_FALSE(ViewerDriver::Item(dialog, "okay")->isEnabled()) << "nothing to keep";
    ViewerDriver::ClickItem(dialog, "cncl");
  });
  EXPECT_FALSE(recording);
  EXPECT_TRUE(FrontPageAnnots("Sound").empty());
  EXPECT_TRUE(Leftovers().isEmpty()) << "the temporary file of the failed start is gone";
}

TEST(SoundContents, NamesTheSizeInStartedKilobytes) {
  ViewerDriver viewer;  // the plug-in's strings
  struct Case {
    std::int64_t bytes;
    const char* text;
  };
  // Kilobytes are rounded down, but a sound with any bytes at all names at least 1: 1 byte gives
  // 1, 1025 still gives 1, and 5000, which is 4.88, gives 4. Only 0 bytes give 0.
  for (const Case& c : {Case{0, "Sound clip (0 KB)"}, Case{1, "Sound clip (1 KB)"},
                        Case{1024, "Sound clip (1 KB)"}, Case{1025, "Sound clip (1 KB)"},
                        Case{2048, "Sound clip (2 KB)"}, Case{5000, "Sound clip (4 KB)"}}) {
    CHostText text;
    SoundContentsText(c.bytes, text);
    std::size_t count = 0;
    const char* bytes =
        text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes),
                                 static_cast<qsizetype>(count / 2))
                  .toStdString(),
              c.text)
        << c.bytes;
  }
}

}  // namespace
}  // namespace vidadi
