// Later starts while the window program runs, as a user meets them: this
// test program is the running program (its window, listening as the window
// program listens), each later start the real program. Files handed over
// open here and their window comes forward, a file open already is not
// opened twice, the bad links of one start make one alert, and what one
// peer may hand over is bounded: a flood is refused without being kept, and
// a peer that stalls holds up no later start.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/app/later_starts.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/e2e/program_run.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;
using testing::PumpUntil;

/// A peer of our own on the running program's socket, writing what it likes.
class RawPeer {
 public:
  RawPeer() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/verdant/links";
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // A program that never answers fails the test rather than hanging it.
    const timeval limit{30, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  }
  ~RawPeer() { close(fd_); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool connected() const { return connected_; }
  /// Writes one item (its length, then its bytes); false once refused.
  bool Item(const std::string& bytes) {
    const auto size = static_cast<std::uint32_t>(bytes.size());
    return Write(&size, sizeof size) && Write(bytes.data(), bytes.size());
  }
  bool Write(const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t written = send(fd_, at, size, MSG_NOSIGNAL);
      if (written <= 0) return false;
      at += written;
      size -= static_cast<std::size_t>(written);
    }
    return true;
  }
  /// Everything the program answers, until it closes.
  std::string Answer() {
    std::string answer;
    char block[512];
    for (ssize_t got; (got = recv(fd_, block, sizeof block, 0)) > 0;)
      answer.append(block, static_cast<std::size_t>(got));
    return answer;
  }

 private:
  int fd_;
  bool connected_ = false;
};

/// The most memory this process held at once, in KiB.
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

class LaterStartsTest : public ::testing::Test {
 protected:
  LaterStartsTest() : folder_(testing::MakeFreshTempFolder("verdant-later-starts-")) {
    for (const char* name : {"plan.pdf", "notes.pdf"})
      fs::copy_file(samples_.WithPages(1), folder_ / name);
    viewer_.Open((folder_ / "plan.pdf").string());
    listener_ = ListenForLaterStarts(viewer_.app());
  }
  ~LaterStartsTest() override {
    listener_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  /// A later start of the real program, from the test's folder.
  e2e::ProgramRun Start(const std::vector<std::string>& args) {
    const fs::path before = fs::current_path();
    fs::current_path(folder_);
    e2e::ProgramRun run = e2e::RunProgram(e2e::VerdantProgram(), args);
    fs::current_path(before);
    return run;
  }
  ViewerWindow* WindowShowing(const std::string& name) {
    for (ViewerWindow* window : viewer_.app().windows())
      if (window->document() != nullptr &&
          fs::path(window->document()->savePath()).filename() == name)
        return window;
    return nullptr;
  }

  testing::SamplePdfs samples_;
  testing::ViewerDriver viewer_;
  fs::path folder_;
  std::unique_ptr<LinkListener> listener_;
};

TEST_F(LaterStartsTest, AStartsFilesOpenInTheRunningProgramWhoseWindowComesForward) {
  ASSERT_TRUE(listener_->listening()) << listener_->failure();
  // A file named relative to where the start was made.
  const e2e::ProgramRun opened = Start({"notes.pdf"});
  ASSERT_EQ(opened.status, 0) << opened.err;
  ASSERT_TRUE(PumpUntil([&] { return WindowShowing("notes.pdf") != nullptr; }));
  EXPECT_TRUE(
      PumpUntil([&] { return QApplication::activeWindow() == WindowShowing("notes.pdf"); }));

  // A file open already is not opened a second time: its window comes forward.
  const e2e::ProgramRun again = Start({(folder_ / "plan.pdf").string()});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == WindowShowing("plan.pdf"); }));
  EXPECT_EQ(viewer_.app().windows().size(), 2u);
  EXPECT_TRUE(viewer_.failures().empty()) << viewer_.failures().front().toStdString();
}

TEST_F(LaterStartsTest, TheBadLinksAndFilesOfOneStartAreSaidInOneAlert) {
  // A missing file and some links; past ten the alert counts the rest.
  const struct {
    int links;
    const char* counted;
  } cases[] = {{3, ""}, {12, "and 3 more"}};
  for (const auto& one : cases) {
    std::vector<std::string> args{"missing.pdf"};
    for (int i = 0; i < one.links; ++i) args.push_back("verdant:Nope?n=" + std::to_string(i));
    const std::size_t before = viewer_.failures().size();
    const e2e::ProgramRun run = Start(args);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(PumpUntil([&] { return viewer_.failures().size() > before; }));
    // Whatever else arrives of it comes now; the batch is one alert.
    PumpUntil([] { return false; }, 1);
    ASSERT_EQ(viewer_.failures().size(), before + 1);
    const std::string alert = viewer_.failures().back().toStdString();
    EXPECT_NE(alert.find(std::to_string(one.links + 1) + " links or files"), std::string::npos)
        << alert;
    EXPECT_NE(alert.find("missing.pdf"), std::string::npos) << alert;
    EXPECT_NE(alert.find("there is no command \"Nope\""), std::string::npos) << alert;
    EXPECT_EQ(alert.find("missing.pdf"), alert.rfind("missing.pdf")) << "said twice: " << alert;
    EXPECT_TRUE(*one.counted == '\0' ? alert.find("more") == std::string::npos
                                     : alert.ends_with(one.counted))
        << alert;
  }
}

TEST_F(LaterStartsTest, AHandOverBeyondItsBoundsIsRefusedWholeAndNotKept) {
  const std::string large = "verdant:Nope?x=" + std::string(64 * 1024 - 15, 'a');
  const struct {
    std::size_t count;
    std::string item;
    std::string why;
  } cases[] = {
      // A flood of the largest links: refused once they pass the bytes of one hand-over.
      {15000, large, "more than " + std::to_string(kMaxHandOverBytes) + " bytes"},
      {kMaxHandOverItems + 1, "verdant:Nope?x=1", "more than 256 links and files"},
      {1, large + "aa", "of more than 65536 bytes"},
  };
  const long peakBefore = PeakKiB();
  for (const auto& one : cases) {
    RawPeer peer;
    ASSERT_TRUE(peer.connected());
    std::size_t sent = 0;
    while (sent < one.count && peer.Item(one.item)) ++sent;
    if (sent == one.count) peer.Write("\0\0\0\0", 4);
    const std::string answer = peer.Answer();
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(answer[0], 'n') << answer;
    EXPECT_NE(answer.find(one.why), std::string::npos) << answer;
  }
  // Nothing of them was opened or said, and the flood was not held.
  PumpUntil([] { return false; }, 1);
  EXPECT_TRUE(viewer_.failures().empty()) << viewer_.failures().front().toStdString();
  EXPECT_LT(PeakKiB() - peakBefore, 128 * 1024) << "KiB held for a flood of 1 GB";
}

TEST_F(LaterStartsTest, APeerThatStallsHoldsUpNoLaterStart) {
  // A byte every two seconds, for as long as the program lets it.
  std::string slowAnswer;
  std::thread slow([&] {
    RawPeer peer;
    const std::string item = "verdant:Nope?slow=1";
    const auto size = static_cast<std::uint32_t>(item.size());
    std::string bytes(reinterpret_cast<const char*>(&size), sizeof size);
    bytes += item;
    for (const char c : bytes) {
      if (!peer.Write(&c, 1)) break;
      std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    slowAnswer = peer.Answer();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the slow one is in first

  const e2e::ProgramRun later = Start({"verdant:Nope?late=1"});
  EXPECT_EQ(later.status, 0) << later.err;
  EXPECT_TRUE(PumpUntil([&] {
    for (const QString& failure : viewer_.failures())
      if (failure.contains("late=1")) return true;
    return false;
  })) << "the later start's link was lost";

  // The slow peer itself is let go once its time is over, and nothing of it opens.
  slow.join();
  EXPECT_NE(slowAnswer.find("took longer than 10 seconds"), std::string::npos) << slowAnswer;
  for (const QString& failure : viewer_.failures())
    EXPECT_FALSE(failure.contains("slow=1")) << failure.toStdString();
}

}  // namespace
}  // namespace verdant
