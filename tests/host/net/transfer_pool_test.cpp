// The transfer pool: workers and their curl handles outlive a request, so
// a run of requests to one server reuses one worker and one connection,
// and the pool grows only as far as requests run at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/net/http_transfer.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/tables/served_tables.h"
#include "tests/support/apache_server.h"

namespace {

using namespace verdant;
using verdant::testing::ApacheServer;

const ConduitTable& Conduit() { return ConduitServed().table; }
const VerdSupportTable& Support() { return VerdSupportServed().table; }

// Apache writes the client's port of every request: one port is one
// connection.
constexpr const char* kConfig = R"(
KeepAlive On
MaxKeepAliveRequests 0
LogFormat "%{remote}p %U" ports
CustomLog "@ROOT@/ports.log" ports
)";

class TransferPool : public ::testing::Test {
 protected:
  void SetUp() override {
    apache_ = ApacheServer::Start(kConfig, why_);
    if (!apache_) VIDADI_PEER_MISSING(why_);
    apache_->WriteFile("hello.txt", "hello");
    apache_->WriteScript("slow",
                         "#!/bin/sh\nprintf 'Content-Type: text/plain\\n\\n'\nsleep 1\n"
                         "printf 'slow'\n");
    StopAllTransfers();  // no worker of an earlier test
    Conduit().Initialize();
    connection_ = Conduit().OpenConnection("verdant-test", nullptr, 0);
  }
  void TearDown() override {
    if (connection_ > 0) Conduit().CloseConnection(connection_);
  }

  SXFile Open(const std::string& url) {
    const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), url.c_str(), "GET", 0};
    SXPath path = Support().MakePath(Conduit().InternetFileSystem(), InternAtom("EFSOpenData"),
                                     &spec, nullptr);
    SXFile file = nullptr;
    EXPECT_EQ(Support().OpenFile(Conduit().InternetFileSystem(), path, 1, &file), 0);
    Support().ReleasePath(Conduit().InternetFileSystem(), path);
    Conduit().SetRequestConnection(file, connection_, nullptr);
    return file;
  }

  static std::string ReadAll(SXFile file) {
    std::string reply;
    char block[512];
    for (std::size_t got; (got = Support().ReadFileBytes(file, block, sizeof block)) > 0;)
      reply.append(block, got);
    return reply;
  }

  /// The client ports Apache saw for a path.
  std::set<std::string> PortsOf(const std::string& path) const {
    std::set<std::string> ports;
    std::ifstream log(apache_->root() / "ports.log");
    std::string port;
    std::string seen;
    while (log >> port >> seen)
      if (seen == path) ports.insert(port);
    return ports;
  }

  std::unique_ptr<ApacheServer> apache_;
  std::string why_;
  std::int32_t connection_ = 0;
};

TEST_F(TransferPool, OneRequestAfterAnotherKeepsOneWorkerAndOneConnection) {
  const StHostFrame frame;
  for (int i = 0; i < 20; ++i) {
    SXFile file = Open(apache_->Url("/hello.txt"));
    EXPECT_EQ(ReadAll(file), "hello") << "request " << i;
    EXPECT_EQ(Conduit().RequestStatus(file), 200);
    Support().CloseFile(file);
  }
  EXPECT_EQ(TransferWorkerCount(), 1u);
  StopAllTransfers();  // Apache logs a request once it is answered: wait for the log
  const std::set<std::string> ports = PortsOf("/hello.txt");
  EXPECT_EQ(ports.size(), 1u) << "a new connection for a request on a kept-alive server";
}

TEST_F(TransferPool, AConnectionsCookiesGoBackToItsServerWhicheverWorkerSends) {
  const StHostFrame frame;
  apache_->WriteScript("set",
                       "#!/bin/sh\nprintf 'Set-Cookie: review=42; Path=/\\n'\n"
                       "printf 'Content-Type: text/plain\\n\\nset'\n");
  apache_->WriteScript("show",
                       "#!/bin/sh\nprintf 'Content-Type: text/plain\\n\\n'\n"
                       "printf '%s' \"$HTTP_COOKIE\"\n");
  SXFile set = Open(apache_->Url("/cgi-bin/set"));
  EXPECT_EQ(ReadAll(set), "set");
  Support().CloseFile(set);
  for (int i = 0; i < 2; ++i) {
    SXFile show = Open(apache_->Url("/cgi-bin/show"));
    EXPECT_EQ(ReadAll(show), "review=42") << "request " << i;
    Support().CloseFile(show);
  }
  // Another connection has a jar of its own.
  const std::int32_t other = Conduit().OpenConnection("verdant-test", nullptr, 0);
  const std::string url = apache_->Url("/cgi-bin/show");
  const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), url.c_str(), "GET", 0};
  SXPath path =
      Support().MakePath(Conduit().InternetFileSystem(), InternAtom("EFSOpenData"), &spec, nullptr);
  SXFile file = nullptr;
  ASSERT_EQ(Support().OpenFile(Conduit().InternetFileSystem(), path, 1, &file), 0);
  Support().ReleasePath(Conduit().InternetFileSystem(), path);
  Conduit().SetRequestConnection(file, other, nullptr);
  EXPECT_EQ(ReadAll(file), "");
  Support().CloseFile(file);
  Conduit().CloseConnection(other);
}

TEST_F(TransferPool, RequestsAtOnceGetWorkersOfTheirOwnAndAllFinish) {
  const StHostFrame frame;
  std::vector<SXFile> files;
  for (int i = 0; i < 3; ++i) {
    files.push_back(Open(apache_->Url("/cgi-bin/slow")));
    Conduit().RequestStatus(files.back());  // sent and answered in part, not yet read
  }
  EXPECT_EQ(TransferWorkerCount(), 3u);
  for (SXFile file : files) {
    EXPECT_EQ(ReadAll(file), "slow");
    Support().CloseFile(file);
  }
  // Then one server's connections and workers serve whoever asks next.
  SXFile again = Open(apache_->Url("/hello.txt"));
  EXPECT_EQ(ReadAll(again), "hello");
  Support().CloseFile(again);
  EXPECT_EQ(TransferWorkerCount(), 3u);
}

}  // namespace
