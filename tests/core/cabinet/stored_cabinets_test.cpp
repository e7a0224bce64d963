/*
 * Drives the store of cabinets through the live host: a test acquires a cabinet by section and
 * name, changes it through the host's table, then looks at the file on disk. The path from memory
 * to disk runs through release, flush or the end of the registry, while a discard skips it.
 * References decide the timing, since callers and the registry both hold a cabinet, and the
 * registry's own share goes only when idle work runs. That is why many tests call RunIdle before
 * they look at a file or a count. The environment points at a fresh folder, so files from one test
 * do not reach the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/cabinet/stored_cabinets.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "host/runtime/core/event_loop.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

// Gives a test a registry of its own. The configuration folder is set before the registry is
// acquired, so that what the registry writes lands under home_.
class StoredCabinets : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    // The registry the host keeps writes its cabinets here as it ends.
    home_ = verdant::testing::MakeFreshTempFolder("stored-cabinets-");
    verdant::testing::RemoveAtExit(home_);
    ::setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    AcquireCabinetRegistry();
  }
  // The registry goes first, because its end writes the cabinets still held. Removing the folder
  // before that would let those files appear again after the cleanup.
  void TearDown() override {
    ReleaseCabinetRegistry();
    fs::remove_all(home_);
  }

  // Takes names as they stand on disk. It does no escaping, so a test with spaces or dots must
  // pass the escaped form.
  fs::path FileOf(const std::string& section, const std::string& name) const {
    return home_ / "verdant" / section / name;
  }
  // Reads in binary for byte-exact comparisons. A missing file gives an empty string, so tests
  // that care check for existence separately.
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Hands over a time 1000 ticks ahead, so that work due by then runs at once and the test need
  // not sleep.
  static void RunIdle() { verdant::RunPendingWork(verdant::NowTicks() + 1000); }

  fs::path home_;
};

TEST_F(StoredCabinets, SharedWhileHeldWrittenWhenLastReleased) {
  SXCabinet first = AcquireStoredCabinet("Review Data", "Doc 1.pdf");
  SXCabinet second = AcquireStoredCabinet("Review Data", "Doc 1.pdf");
  EXPECT_EQ(first, second);
  Sx().CabinetPutInt(first, "count", 3);
  ReleaseStoredCabinet(first);
  RunIdle();  // the registry's own reference goes
  // Characters such as space and dot become an underscore and four hex digits: space is 0x20,
  // hence "_0020", and dot is 0x2e, hence "_002e". The 1 after "_0020" is the name's own digit.
  const fs::path file = FileOf("Review_0020Data", "Doc_00201_002epdf");
  EXPECT_FALSE(fs::exists(file));  // the second caller still holds it
  // Two callers and the registry made three references; one release and the idle work leave one.
  EXPECT_EQ(StoredCabinetReferences(second), 1);
  ReleaseStoredCabinet(second);
  EXPECT_EQ(StoredCabinetReferences(second), 0);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_NE(Contents(file).find("int \"count\" 3"), std::string::npos);

  // The copy is read back from the file and belongs to the caller, so it is destroyed through the
  // host and not released to the store.
  SXCabinet copy = LoadStoredCabinetCopy("Review Data", "Doc 1.pdf");
  EXPECT_EQ(Sx().CabinetGetInt(copy, "count", 0), 3);
  Sx().DestroyCabinet(copy);
}

TEST_F(StoredCabinets, UnkeptCabinetGoesAtIdleTime) {
  SXCabinet cabinet = AcquireStoredCabinet("s", "kept");
  RunIdle();
  EXPECT_EQ(StoredCabinetReferences(cabinet), 1);  // the caller's reference
  Sx().CabinetPutBool(cabinet, "b", true);
  DiscardStoredCabinet(cabinet);  // dropped without writing
  EXPECT_FALSE(fs::exists(FileOf("s", "kept")));
}

TEST_F(StoredCabinets, UnchangedCabinetIsNotRewritten) {
  fs::create_directories(home_ / "verdant" / "s");
  // The blank line and the indent are not what the store writes itself, so a rewrite would show in
  // the bytes even with equal values.
  const std::string stored = "verdant-cabinet 1\n\n  int \"a\" 1\n";  // equal, laid out differently
  std::ofstream(FileOf("s", "n")) << stored;
  SXCabinet cabinet = AcquireStoredCabinet("s", "n");
  EXPECT_EQ(Sx().CabinetGetInt(cabinet, "a", 0), 1);
  ReleaseStoredCabinet(cabinet);
  RunIdle();
  EXPECT_EQ(Contents(FileOf("s", "n")), stored);
}

TEST_F(StoredCabinets, ShorterCabinetReplacesTheWholeFile) {
  SXCabinet cabinet = AcquireStoredCabinet("s", "n");
  // The first flush leaves a file of more than 500 bytes. If the second only wrote over its start,
  // a tail of x would remain and the exact comparison below would fail.
  Sx().CabinetPutString(cabinet, "long", std::string(500, 'x').c_str());
  FlushStoredCabinet(cabinet);
  Sx().CabinetRemove(cabinet, "long");
  Sx().CabinetPutInt(cabinet, "short", 1);
  FlushStoredCabinet(cabinet);
  EXPECT_EQ(Contents(FileOf("s", "n")), "verdant-cabinet 1\nint \"short\" 1\n");
  DiscardStoredCabinet(cabinet);
  RunIdle();
}

TEST_F(StoredCabinets, EmptiedCabinetRemovesItsFile) {
  SXCabinet cabinet = AcquireStoredCabinet("s", "n");
  Sx().CabinetPutInt(cabinet, "a", 1);
  // The early flush puts the file on disk, so that its absence at the end proves a removal and not
  // merely a skipped write.
  FlushStoredCabinet(cabinet);
  ASSERT_TRUE(fs::exists(FileOf("s", "n")));
  Sx().CabinetRemove(cabinet, "a");
  ReleaseStoredCabinet(cabinet);
  RunIdle();
  EXPECT_FALSE(fs::exists(FileOf("s", "n")));
}

TEST_F(StoredCabinets, RegistryEndWritesEveryCabinetOnce) {
  SXCabinet a = AcquireStoredCabinet("s", "a");
  SXCabinet b = AcquireStoredCabinet("s", "b");
  AcquireStoredCabinet("s", "b");  // held twice
  Sx().CabinetPutInt(a, "v", 1);
  Sx().CabinetPutInt(b, "v", 2);
  ReleaseCabinetRegistry();  // the fixture's use: the last one
  EXPECT_TRUE(fs::exists(FileOf("s", "a")));
  EXPECT_TRUE(fs::exists(FileOf("s", "b")));
  EXPECT_EQ(StoredCabinetReferences(a), 0);
  RunIdle();                 // the idle releases of both find nothing left
  AcquireCabinetRegistry();  // for TearDown
}

TEST_F(StoredCabinets, DamagedFileKeepsWhatReadsAndIsSetAside) {
  fs::create_directories(home_ / "verdant" / "s");
  // The value "oops" is no integer, so "a" is lost, while the entry after it must still be read.
  const std::string damaged = "verdant-cabinet 1\nint \"a\" oops\nint \"b\" 2\n";
  std::ofstream(FileOf("s", "n")) << damaged;
  // Occupies the first name for damaged files, which forces the store on to "n.damaged-2" instead
  // of replacing the older one.
  std::ofstream(FileOf("s", "n.damaged")) << "an older one";
  SXCabinet cabinet = AcquireStoredCabinet("s", "n");
  EXPECT_EQ(Sx().CabinetCount(cabinet), 1);
  EXPECT_EQ(Sx().CabinetGetInt(cabinet, "b", 0), 2);
  const auto damage = TakeStoredCabinetDamage("s", "n");
  ASSERT_TRUE(damage.has_value());
  EXPECT_NE(damage->report.find("line 2"), std::string::npos) << damage->report;
  EXPECT_TRUE(damage->keptAside);
  EXPECT_FALSE(TakeStoredCabinetDamage("s", "n").has_value()) << "told once";
  EXPECT_EQ(Contents(FileOf("s", "n.damaged")), "an older one");
  EXPECT_EQ(Contents(FileOf("s", "n.damaged-2")), damaged);
  // What was read is written back; nothing that read is lost.
  ReleaseStoredCabinet(cabinet);
  RunIdle();
  EXPECT_EQ(Contents(FileOf("s", "n")), "verdant-cabinet 1\nint \"b\" 2\n");
}

TEST_F(StoredCabinets, UnicodeNamesMakeDistinctFiles) {
  // Both code points end in the byte 0x10 and differ only above it, so names cut to one byte would
  // collide.
  SXCabinet a = AcquireStoredCabinet("s", "\xd0\x90");      // U+0410
  SXCabinet b = AcquireStoredCabinet("s", "\xe4\x90\x90");  // U+4410
  EXPECT_NE(a, b);
  Sx().CabinetPutInt(a, "v", 1);
  Sx().CabinetPutInt(b, "v", 2);
  FlushStoredCabinet(a);
  FlushStoredCabinet(b);
  EXPECT_TRUE(fs::exists(FileOf("s", "_0410")));
  EXPECT_TRUE(fs::exists(FileOf("s", "_4410")));
  RunIdle();
  ReleaseStoredCabinet(a);
  ReleaseStoredCabinet(b);
}

}  // namespace
}  // namespace vidadi
