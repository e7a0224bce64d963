// Links clicked in feed and review pages, through the real host: web and
// file addresses go to the desktop's opener, the application's own URLs
// run the menu command they name, anything else is left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "net/http/open_link_url.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

int gRuns = 0;
void RunInbox(void*) { ++gRuns; }

TEST(OpenLinkURL, WebLinksGoToTheBrowserAndOwnLinksRunTheirCommand) {
  verdant::testing::LiveHost();
  const fs::path folder =
      fs::temp_directory_path() / ("vidadi-links-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path noted = folder / "noted.txt";
  {
    std::ofstream opener(folder / "xdg-open");
    opener << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << noted.string() << "'\n";
  }
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (folder.string() + ":" + path).c_str(), 1);

  const VerdViewTable& view = *gHost.verdView.table;
  const VerdMenu menu = view.AcquireMenuByName(view.GetMenubar(), "Document");
  ASSERT_NE(menu, nullptr);
  const VerdMenuItem item =
      view.NewMenuItem("Inbox", "Test:Inbox", nullptr, false, 0, 0, nullptr, gHost.extension);
  view.SetMenuItemExecuteProc(
      item, gHost.core->WrapCallback(gHost.extension, ToVerdProc(&RunInbox)), nullptr);
  view.AddMenuItem(menu, item, kVerdMenuEnd);

  OpenLinkURL(nullptr);
  OpenLinkURL("ftp://files.example.org/a.pdf");  // not for the browser: nothing
  OpenLinkURL("not a url");
  OpenLinkURL("verdant:Test%3AInbox");  // decoded before the handler sees it
  EXPECT_EQ(gRuns, 1);
  OpenLinkURL("verdant:Test:NoSuchCommand");  // no item of that name: nothing runs
  EXPECT_EQ(gRuns, 1);
  OpenLinkURL("https://reviews.example.org/inbox?id=7");
  OpenLinkURL("file:///tmp/review.pdf");
  std::string lines;
  for (int i = 0; i < 100 && std::count(lines.begin(), lines.end(), '\n') < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(noted);
    lines.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Each opener is started detached, so the two may finish in either order.
  EXPECT_TRUE(lines == "https://reviews.example.org/inbox?id=7\nfile:///tmp/review.pdf\n" ||
              lines == "file:///tmp/review.pdf\nhttps://reviews.example.org/inbox?id=7\n")
      << lines;

  view.RemoveMenuItem(item);
  view.ReleaseMenuItem(item);
  gHost.verdView->ReleaseMenu(menu);
  setenv("PATH", path.c_str(), 1);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vidadi
