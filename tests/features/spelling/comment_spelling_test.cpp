// The spelling of every comment, checked through the plug-in's client as
// Edit ▸ Check Spelling of Comments does: the order comments come in,
// which ones never do, corrections written back, and replies that answer
// each other in a circle.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QAction>
#include <QFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <cmath>

#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "host/media/spelling/spell_checker.h"
#include "host/media/spelling/spell_clients.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/needs/machine_needs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::spelling::SpellingDecision;
using verdant::testing::ViewerDriver;

/// A page of notes: a thread (a reply with its own reply, a second reply),
/// a hidden square, and two notes that answer each other.
std::string WriteComments(const std::string& source, const std::string& target) {
  QPDF pdf;
  pdf.processFile(source.c_str());
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  // Each note is an indirect object, so other notes can point to it. The flags become /F, where 4
  // is Print and 2 is Hidden. The text is set apart from the parsed literal, so it needs no PDF
  // string escaping.
  const auto note = [&](const char* name, const char* text, int flags,
                        const char* subtype = "/Text") {
    QPDFObjectHandle annot = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        std::string("<< /Type /Annot /Subtype ") + subtype + " /Rect [100 600 120 620] /NM (" +
        name + ") /T (Ann) /F " + std::to_string(flags) + " >>"));
    annot.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(text));
    return annot;
  };
  QPDFObjectHandle root = note("root", "Teh figures", 4);
  QPDFObjectHandle first = note("first", "I recieve them", 4);
  QPDFObjectHandle deeper = note("deeper", "Definately", 4);
  QPDFObjectHandle second = note("second", "Tomorow", 4);
  // 4 | 2 gives /F 6, so the Hidden bit is set although the note is misspelt like the others.
  QPDFObjectHandle hidden = note("hidden", "Hiden", 4 | 2, "/Square");
  QPDFObjectHandle ping = note("ping", "Circel one", 4);
  QPDFObjectHandle pong = note("pong", "Circel two", 4);
  // The /IRT links are made once all notes exist, because ping and pong each need the other's
  // object. Being indirect, they are written as references, so the circle can be saved.
  first.replaceKey("/IRT", root);
  deeper.replaceKey("/IRT", first);
  second.replaceKey("/IRT", root);
  ping.replaceKey("/IRT", pong);
  pong.replaceKey("/IRT", ping);
  QPDFObjectHandle annots = QPDFObjectHandle::newArray();
  for (QPDFObjectHandle annot : {root, first, deeper, second, hidden, ping, pong})
    annots.appendItem(annot);
  page.replaceKey("/Annots", annots);
  QPDFWriter writer(pdf, target.c_str());
  writer.write();
  return target;
}

std::string ContentsOf(const std::string& path, const char* name) {
  QPDF saved;
  saved.processFile(path.c_str());
  QPDFObjectHandle firstPage = saved.getAllPages().at(0);
  for (QPDFObjectHandle annot : firstPage.getKey("/Annots").aitems())
    if (annot.getKey("/NM").getUTF8Value() == name) return annot.getKey("/Contents").getUTF8Value();
  return "<none>";
}

TEST(CommentSpelling, EveryCommentOnceInThreadOrderAndCorrectionsAreWritten) {
  ViewerDriver viewer;
  VIDADI_NEEDS(verdant::spelling::SpellChecker::Instance().HasDictionary(), "the en_US dictionary",
               "hunspell-en-us");
  verdant::testing::SamplePdfs samples;
  // QTemporaryDir deletes the folder when it is destroyed, so it has to stay in scope for as long
  // as the test uses the document.
  QTemporaryDir folder;
  verdant::ViewerWindow& window = viewer.Open(WriteComments(
      samples.WithPages(1), folder.filePath(QStringLiteral("notes.pdf")).toStdString()));

  SpellClient* client = verdant::spelling::AllCommentsClient();
  ASSERT_NE(client, nullptr) << "the plug-in offers every comment";
  std::vector<std::string> asked;
  const int changed = verdant::spelling::CheckWithClient(
      *client, gHost.verdView->GetActiveDoc(), 1,
      [&](const QString& text, qsizetype start, qsizetype length, const QStringList& suggestions) {
        const QString word = text.mid(start, length);
        asked.push_back(word.toStdString());
        if (word == QStringLiteral("recieve")) {
          // value(0) gives an empty string when there are no suggestions, so that case is a failed
          // expectation and not an out-of-range access.
          EXPECT_EQ(suggestions.value(0), QStringLiteral("receive"));
          return SpellingDecision{SpellingDecision::Kind::kChange, QStringLiteral("receive")};
        }
        // A default decision leaves the word as it was, which the unchanged root note confirms
        // after saving.
        return SpellingDecision{};
      });
  // Six words are asked about, but only the answer for "recieve" counts as a change.
  EXPECT_EQ(changed, 1);
  // Replies follow their comment depth first; the hidden note never comes;
  // the two notes that answer each other come once each, and the walk ends.
  EXPECT_EQ(asked, (std::vector<std::string>{"Teh", "recieve", "Definately", "Tomorow", "Circel",
                                             "Circel"}));

  // ContentsOf reads the file on disk, so the correction has to be saved before it can be checked
  // there.
  ASSERT_TRUE(window.Save());
  EXPECT_EQ(ContentsOf(window.document()->savePath(), "root"), "Teh figures");
  EXPECT_EQ(ContentsOf(window.document()->savePath(), "first"), "I receive them");
}

TEST(CommentSpelling, ThePopUpNoteEditorUnderlinesAMisspeltWord) {
  ViewerDriver viewer;
  VIDADI_NEEDS(verdant::spelling::SpellChecker::Instance().HasDictionary(), "the en_US dictionary",
               "hunspell-en-us");
  verdant::testing::SamplePdfs samples;
  viewer.Open(samples.WithPages(1));
  viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:Text"))->trigger();
  double x = 0, y = 0;
  // The click needs viewport pixels, so the point (100, 500) on page 0 is converted first and then
  // rounded to the nearest whole pixel.
  gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), 0, 100, 500, &x, &y);
  const QPoint at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  viewer.ClickSteps(at, {{at, false}});
  QTextEdit* text = nullptr;
  // The editor may appear only after further events, so the wait keeps processing them and looks
  // again. Hidden pop-ups are passed over, and a frame without a "noteText" child leaves the
  // pointer null, so the wait goes on.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QFrame* frame : viewer.canvas().viewport()->findChildren<QFrame*>("popupNote"))
      if (frame->isVisible()) text = frame->findChild<QTextEdit*>("noteText");
    return text != nullptr;
  }));
  // Real key events are sent, so the text reaches the editor the way typing does.
  QTest::keyClicks(text, "We recieve it");
  // These are the layout's extra formats, laid over the text for display. They are separate from
  // the document's own character formats, so the underline does not become part of the note.
  const QList<QTextLayout::FormatRange> formats =
      text->document()->firstBlock().layout()->formats();
  ASSERT_EQ(formats.size(), 1);
  // "We " takes positions 0 to 2, so the word starts at 3 and runs for 7 characters. With exactly
  // one range, "We" and "it" carry no mark.
  EXPECT_EQ(formats[0].start, 3);
  EXPECT_EQ(formats[0].length, 7);
  EXPECT_EQ(formats[0].format.underlineStyle(), QTextCharFormat::SpellCheckUnderline);
}

}  // namespace
}  // namespace vidadi
