// The script console of the window, typed into and run with --console.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <fstream>

#include "host/console/console_dock.h"
#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/host_errors.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

TEST(ViewerConsole, RunsTypedLinesWithTheDocumentAsThis) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(3));
  // The console is opened by its shortcut, as a user would.
  viewer.Keys(QKeySequence(Qt::CTRL | Qt::Key_J));
  ConsoleDock& console = *window.console();
  ASSERT_TRUE(console.isVisible());
  struct Line {
    const char* typed;
    const char* shown;
  };
  // The first line reads the page count through "this", the second shows that a bare expression
  // prints its value, and the third that an error names its source and line.
  for (const Line& line : {Line{"console.log('pages', this.pageCount)", "pages 3"},
                           Line{"6 * 7", "42"}, Line{"nosuch()", "console:1"}}) {
    viewer.TypeInto(console.input(), QString::fromUtf8(line.typed));
    QTest::keyClick(console.input(), Qt::Key_Return);
    EXPECT_TRUE(console.output().endsWith(QString::fromUtf8(line.shown)) ||
                console.output().contains(QString::fromUtf8(line.shown)))
        << console.output().toStdString();
  }
  // Running a line empties the input, so the text found after Up can only come from the history.
  EXPECT_TRUE(console.input()->text().isEmpty());
  // Up brings back the last line.
  QTest::keyClick(console.input(), Qt::Key_Up);
  EXPECT_EQ(console.input()->text(), QStringLiteral("nosuch()"));
}

TEST(ViewerConsole, RunsAScriptFileOnceTheWindowShows) {
  testing::SamplePdfs files;
  const std::filesystem::path script = files.folder() / "hello.js";
  // The temporary stream closes at the end of the statement, so the script is whole on disk before
  // the app starts.
  std::ofstream(script) << "console.log('hello from ' + this.pageCount + ' pages');\n";
  ViewerDriver viewer;
  ViewerRequest request;
  request.files = {files.WithPages(2)};
  request.consoleScript = script.string();
  ASSERT_TRUE(viewer.app().Start(request));
  ViewerWindow* window = viewer.app().windows().front();
  // Start may return before the script has run, so the output is polled while events go on.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return window->console()->output().contains("hello from 2 pages"); }));
  // The console shows by itself when a script was asked for.
  EXPECT_TRUE(window->console()->isVisible());
}

TEST(ViewerConsole, DrawsAgainWhatAScriptChangedAndTheWholeFileOnlyWhenUntold) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(3));
  ViewerDocument& document = *window.document();
  ConsoleDock& console = *window.console();
  // A comment the model tells of: its page is drawn alone.
  ASSERT_TRUE(
      console.Run("this.addAnnot({type: 'Square', page: 1, rect: [50, 50, 90, 90]});", "test"))
      << console.output().toStdString();
  // One page now has a picture source of its own; the other two still come from the file as first
  // written out.
  ASSERT_TRUE(QTest::qWaitFor([&] { return document.pictures().separatePages() == 1; }));
  // A change nobody told of, then a script: the whole file is written out again.
  {
    const StHostFrame frame;
    // Marks the document changed below the model, so nothing says which page it was.
    ModelDocumentOf(document.doc(), "a test").low().MarkChanged();
  }
  // The script changes nothing itself. Its end is when the untold change is noticed, and the new
  // file holds every page, so the count of separate pages falls back to 0.
  ASSERT_TRUE(console.Run("1", "test"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return document.pictures().separatePages() == 0; }));
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace verdant
