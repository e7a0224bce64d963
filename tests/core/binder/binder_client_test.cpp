// The plug-in's binder client against the host's registry. The host serves
// no container suite, so binding fails as it must; the tests that need a
// bound client register a container suite of their own through the
// binder's public registration entry, as any shared component would.
#include "core/binder/binder_client.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "core/binder/binder_suites.h"
#include "core/binder/dux_error.h"
#include "tests/support/live_host.h"

namespace {

using vidadi::BinderSuiteId;
using vidadi::BinderSuites;
using vidadi::CDUXError;

// An arbitrary offset that the tests recognise when it comes back through the client.
constexpr std::ptrdiff_t kPrimaryOffset = 24;
void Unused() {}
std::ptrdiff_t OffsetToPrimary() { return kPrimaryOffset; }

template <typename Proc>
Proc Core(const char* name) {
  // The entry name serves as the type name too. The lookup returns an untyped procedure, so
  // nothing checks the cast: Proc has to match the entry that is named.
  return reinterpret_cast<Proc>(vidadi::HostBinderLookup()("DUX", name, name));
}

/// Registers every entry of a suite the host does not serve.
void RegisterSuite(BinderSuiteId id, VerdProc last = ToVerdProc(&Unused)) {
  const auto reg = Core<DUXRegisterProcAddress>("DUXRegisterProcAddress");
  const auto entries = BinderSuites::Entries(id);
  // The names come from the client's own table, so the suite offers exactly what binding looks up.
  // Only the last entry can get a procedure with a meaning; the others get a placeholder that must
  // not be called for a result.
  for (std::size_t i = 0; i < entries.size(); ++i)
    ASSERT_TRUE(reg(BinderSuites::Name(id), entries[i].entry, entries[i].type,
                    i + 1 == entries.size() ? last : ToVerdProc(&Unused)));
}

void Unregister(BinderSuiteId id) {
  Core<DUXUnregisterInterface>("DUXUnregisterInterface")(BinderSuites::Name(id));
}

class BinderClient : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
  void TearDown() override {
    // The client and the registry outlive a single test. The client is released while its suites
    // are still registered, and removing them afterwards gives the next test a host without
    // containers again.
    vidadi::ReleaseBinderClient();
    Unregister(BinderSuiteId::kContainer);
    Unregister(BinderSuiteId::kFilter);
  }
  static void ProvideContainers() {
    RegisterSuite(BinderSuiteId::kContainer, ToVerdProc(&OffsetToPrimary));
  }
};

TEST_F(BinderClient, WithoutContainersBindingFailsEveryTimeAsAMissingInterface) {
  // A null lookup is answered with false, whereas a lookup that lacks a suite raises an error.
  EXPECT_FALSE(vidadi::InitBinderClient(nullptr));
  // The second round shows that a failed attempt leaves nothing half bound: it fails in the same
  // way and does not report success.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      vidadi::InitBinderClient(vidadi::HostBinderLookup());
      ADD_FAILURE() << "binding succeeded without a container suite";
    } catch (const CDUXError& error) {
      EXPECT_STREQ(error.what(), "Missing Interface");
    }
    EXPECT_FALSE(vidadi::IsBinderClientReady());
  }
}

TEST_F(BinderClient, BindsOnceAndAnswersTheSharedSuites) {
  ProvideContainers();
  ASSERT_TRUE(vidadi::InitBinderClient(vidadi::HostBinderLookup()));
  EXPECT_TRUE(vidadi::IsBinderClientReady());
  // The container suite's last entry is OffsetToPrimary, so the 24 here proves that the client
  // called the registered procedure.
  EXPECT_EQ(vidadi::BinderPrimaryInstanceOffset(), kPrimaryOffset);
  EXPECT_TRUE(vidadi::InitBinderClient(nullptr));  // already bound: no lookup needed

  const auto& memory = BinderSuites::Require(BinderSuiteId::kMemory);
  // Blocks from this suite go back through the same suite, as the free below does.
  void* block = memory.Entry<DUXMemAllocProc>(vidadi::MemoryEntry::kAlloc)(12);
  EXPECT_EQ(memory.Entry<DUXMemGetBlockSizeProc>(vidadi::MemoryEntry::kGetBlockSize)(block), 12u);
  memory.Entry<DUXMemFreeProc>(vidadi::MemoryEntry::kFree)(block);
  EXPECT_NE(BinderSuites::Get(BinderSuiteId::kSharedBuffer), nullptr);

  // Once ready, a suite the binder lacks is an error, not a quiet null.
  EXPECT_THROW(BinderSuites::Get(BinderSuiteId::kCache), CDUXError);
}

TEST_F(BinderClient, AnUnregistrationMakesTheNextAccessLookEveryEntryUpAgain) {
  ProvideContainers();
  RegisterSuite(BinderSuiteId::kFilter);
  ASSERT_TRUE(vidadi::InitBinderClient(vidadi::HostBinderLookup()));
  const auto first = BinderSuites::Get(BinderSuiteId::kFilter)->procs()[0];
  EXPECT_EQ(first, ToVerdProc(&Unused));

  const auto reg = Core<DUXRegisterProcAddress>("DUXRegisterProcAddress");
  const auto& name = BinderSuites::Entries(BinderSuiteId::kFilter)[0];
  // Registers another procedure under a name already in use. The registry takes it, but the client
  // goes on with the procedures it looked up earlier.
  ASSERT_TRUE(reg("DUXFilterInterface", name.entry, name.type, ToVerdProc(&OffsetToPrimary)));
  EXPECT_EQ(BinderSuites::Get(BinderSuiteId::kFilter)->procs()[0], first);  // nothing moved yet

  // An unrelated suite is registered only to be removed again. Removing any suite makes the
  // client's stored procedures out of date, so the next Get finds the replacement in the filter
  // suite.
  reg("Passing", "Entry", "EntryProc", ToVerdProc(&Unused));
  Core<DUXUnregisterInterface>("DUXUnregisterInterface")("Passing");
  EXPECT_EQ(BinderSuites::Get(BinderSuiteId::kFilter)->procs()[0], ToVerdProc(&OffsetToPrimary));
}

// Writes +name when started and -name when stopped. Constructing one is enough for
// InitBinderClient to find it, as the tests never pass it on, and one that has been destroyed is
// not started again. The log is held by reference and has to outlive the object.
class Starter : public vidadi::DUX_T_NMT::LazyTerminate {
 public:
  Starter(bool works, std::string& log, char name) : works_(works), log_(log), name_(name) {}
  bool Initialise() override {
    log_ += std::string("+") + name_;
    return works_;
  }
  void Terminate() override { log_ += std::string("-") + name_; }

 private:
  bool works_;
  std::string& log_;
  char name_;
};

TEST_F(BinderClient, AClientObjectThatCannotStartStopsTheOnesBeforeIt) {
  ProvideContainers();
  std::string log;
  {
    const Starter a(true, log, 'a');
    const Starter b(false, log, 'b');
    const Starter c(true, log, 'c');
    EXPECT_FALSE(vidadi::InitBinderClient(vidadi::HostBinderLookup()));
    // Objects start in the order of construction. Here a starts, b refuses, c is not tried, and a
    // is stopped again; b gets no Terminate because it never started.
    EXPECT_EQ(log, "+a+b-a");
  }
  log.clear();
  const Starter d(true, log, 'd');
  // The earlier failure does not stick: with b gone, binding succeeds, and d is started once and
  // stopped once by the release.
  ASSERT_TRUE(vidadi::InitBinderClient(vidadi::HostBinderLookup()));  // tries again
  vidadi::ReleaseBinderClient();
  EXPECT_EQ(log, "+d-d");
}

TEST_F(BinderClient, ErrorHandlesBecomeTheRightExceptions) {
  ProvideContainers();
  ASSERT_TRUE(vidadi::InitBinderClient(vidadi::HostBinderLookup()));
  const auto& suite = BinderSuites::Require(BinderSuiteId::kError);
  const auto core = suite.Entry<DUXGetCoreErrorProc>(vidadi::ErrorEntry::kGetCoreError);
  const auto make = suite.Entry<DUXNewErrorProc>(vidadi::ErrorEntry::kNewError);
  // Running out of memory arrives as std::bad_alloc, whether through the core error 1 or through
  // code 1 of the BRV domain. The same code 1 from XML stays a CDUXError with its own text, so the
  // domain decides together with the number.
  EXPECT_THROW(vidadi::ThrowFromErrorHandle(core(1)), std::bad_alloc);
  EXPECT_THROW(vidadi::ThrowFromErrorHandle(make("no room", "BRV", 1, 0, 0)), std::bad_alloc);
  try {
    vidadi::ThrowFromErrorHandle(make("bad reply", "XML", 1, 0, 0));
  } catch (const CDUXError& error) {
    EXPECT_STREQ(error.what(), "bad reply");
  }
  EXPECT_STREQ(vidadi::CoreBinderError(1).what(), "out of memory");
  try {
    vidadi::ThrowBinderError("couldn't get signature", "DUX", 3, 0, 0);
  } catch (const CDUXError& error) {
    // A copy must carry the text as well, since C++ may copy an exception on its way to the
    // handler.
    const CDUXError copy = error;
    EXPECT_STREQ(copy.what(), "couldn't get signature");
  }
  CDUXError cleared("gone", "DUX", 0, 0, 0);
  // After Clear the error has no message of its own, and what() answers with a fixed text, so
  // callers still get a printable string.
  cleared.Clear();
  EXPECT_STREQ(cleared.what(), "Invalid CDUXError");
}

}  // namespace
