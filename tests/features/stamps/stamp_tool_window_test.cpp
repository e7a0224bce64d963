// The Stamp tool and the Stamps menu in the real window: a stamp chosen in
// the menu becomes the current one, and a click places it, turned with a
// turned page so that it reads upright.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QWidgetAction>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "clipboard_picture.h"
#include "front_page.h"
#include "host_tables.h"
#include "page_canvas.h"
#include "sample_pdfs.h"
#include "scoped_pd_page.h"
#include "stamp_catalog.h"
#include "viewer_driver.h"
#include "viewer_window.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;
using vidadi::testing::FrontPageAnnots;
using vidadi::testing::ShownOnPage;

std::string Saved(const std::string& path, const std::string& content) {
  const std::string loose = path + ".loose";
  FILE* out = std::fopen(loose.c_str(), "wb");
  std::fputs(content.c_str(), out);
  std::fclose(out);
  EXPECT_EQ(std::system(("qpdf " + loose + " " + path + " 2>/dev/null").c_str()) >> 8 != 2, true);
  return path;
}

TEST(StampToolWindow, AStampChosenInTheMenuIsPlacedUprightOnATurnedPage) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vidadi-stamp-window-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  ViewerDriver viewer;
  const std::string turned =
      Saved((folder / "turned.pdf").string(),
            "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
            "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
            "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 400 600] /Rotate 90 >> endobj\n"
            "trailer << /Size 4 /Root 1 0 R >>\n%%EOF\n");
  verdant::ViewerWindow& window = viewer.Open(turned);

  // The Draft stamp of the menu, shown with its picture.
  QAction* draft = window.findChild<QAction*>(QStringLiteral("Vidadi:Stamp:SBDraft"));
  ASSERT_NE(draft, nullptr) << "the Stamps menu lists the stock stamps";
  EXPECT_NE(qobject_cast<QWidgetAction*>(draft), nullptr) << "a stamp item shows its picture";
  draft->trigger();
  EXPECT_EQ(CStamps::GetLastUsedStampName(), "SBDraft");

  const QPoint at = ShownOnPage(viewer, 200, 300);
  viewer.PolledClick(at, {{at, false}});
  ASSERT_EQ(FrontPageAnnots("Stamp").size(), 1u);
  const ZilObj dict = gHost.pdModel->AnnotObject(FrontPageAnnots("Stamp")[0]);
  const ZilObj name = gHost.zil->DictGet(dict, gHost.core->InternAtom("Name"));
  EXPECT_EQ(std::string(gHost.core->AtomText(gHost.zil->NameValue(name))), "SBDraft");
  const ZilObj rotate = gHost.zil->DictGet(dict, gHost.core->InternAtom("Rotate"));
  EXPECT_EQ(gHost.zil->IntegerValue(rotate), 90);
  // The stamp at its natural size about the click, turned: taller than wide.
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(FrontPageAnnots("Stamp")[0], &rect);
  EXPECT_GT(rect.top.ToDouble() - rect.bottom.ToDouble(),
            rect.right.ToDouble() - rect.left.ToDouble());
  EXPECT_NEAR((rect.left.ToDouble() + rect.right.ToDouble()) / 2, 200, 2);
  std::filesystem::remove_all(folder);
}

TEST(StampToolWindow, AClickWithControlPlacesTheClipboardPicture) {
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(picture);
  ASSERT_TRUE(ClipboardHasPicture());
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(gHost.core->InternAtom("Stamp"), false));

  const QPoint at = ShownOnPage(viewer, 200, 300);
  viewer.QueueDrag(at, at, 1, Qt::LeftButton, Qt::ControlModifier);
  ASSERT_EQ(FrontPageAnnots("Stamp").size(), 1u);
  // A point for each pixel of the picture, about the click.
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(FrontPageAnnots("Stamp")[0], &rect);
  EXPECT_NEAR(rect.right.ToDouble() - rect.left.ToDouble(), 40, 1);
  EXPECT_NEAR(rect.top.ToDouble() - rect.bottom.ToDouble(), 30, 1);
}

}  // namespace
}  // namespace vidadi
