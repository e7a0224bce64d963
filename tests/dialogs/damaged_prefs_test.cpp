// A damaged preferences file in the real window: it is set aside with a
// message, and the Commenting page starts from the defaults.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/runtime/prefs/preference_store.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace {

using verdant::testing::ViewerDriver;

TEST(DamagedPreferences, AreSetAsideAndTheCommentingPageStartsFromTheDefaults) {
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  // The file in use is remembered, so the end of the test can switch back to it.
  const std::filesystem::path kept = verdant::Preferences().file();
  // The process number keeps test runs going on at the same time from sharing a file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("verdant-damaged-prefs-" + std::to_string(getpid()));
  std::filesystem::path aside = file;
  // This appends to the file name itself; the / operator would make a folder entry instead.
  aside += ".damaged";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // store reads it.
  std::ofstream(file) << "not a cabinet {{{";

  ::testing::internal::CaptureStderr();
  verdant::UsePreferenceFile(file);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("damaged"), std::string::npos) << said;
  EXPECT_NE(said.find(file.string()), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::exists(aside));
  // The damaged file is moved, not copied, so nothing is left under its old name to be read again.
  EXPECT_FALSE(std::filesystem::exists(file));

  // Starting from false, the check at the end also fails if the window never opened or the page
  // was not found.
  bool scrolls = false;  // the default: pop-ups scroll with the page
  viewer.AnswerDialog([&](QDialog* window) {
    auto* pages = window->findChild<QListWidget*>(QStringLiteral("pageList"));
    const auto found = pages->findItems(QStringLiteral("Commenting"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    pages->setCurrentItem(found.front());
    scrolls = qobject_cast<QCheckBox*>(ViewerDriver::Item(window, "pswp"))->isChecked();
    window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  viewer.Command("Preferences");
  EXPECT_TRUE(scrolls);

  // The store is switched back before the leftover is removed, so later tests use the earlier file
  // again.
  verdant::UsePreferenceFile(kept);
  std::filesystem::remove(aside);
}

}  // namespace
