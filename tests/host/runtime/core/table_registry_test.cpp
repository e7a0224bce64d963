// The table registry: serving by version, table servers and selector tables,
// and selector replacement with call-through.
#include "host/runtime/core/table_registry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"

namespace {

using namespace verdant;

struct SampleTable {
  VerdTableHeader header;
  int (*Save)(int);
  int (*Print)(int);
};

int OriginalSave(int x) { return x; }
int OriginalPrint(int x) { return -x; }

SampleTable gSample{{sizeof(SampleTable), VerdTableKind::kStruct}, &OriginalSave, &OriginalPrint};
constexpr std::array kSampleSlots{SelectorSlot{243, offsetof(SampleTable, Save)}};

const VerdTableHeader* Sample() { return &gSample.header; }

class TableRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSample.Save = &OriginalSave;
    ServeTable("Sample", 0x50000, Sample(), kSampleSlots);
  }
  void TearDown() override { WithdrawTable("Sample"); }
  StHostFrame frame_;
};

TEST_F(TableRegistryTest, AnswersEveryVersionUpToTheReportedOne) {
  const SXAtom name = InternAtom("Sample");
  EXPECT_EQ(ImportTable(name, 1), Sample());
  EXPECT_EQ(ImportTable(name, 0x50000), Sample());
  EXPECT_EQ(ImportTable(name, 0x50001), nullptr);
  EXPECT_EQ(ImportTable(InternAtom("NoSuchTable"), 1), nullptr);
  EXPECT_TRUE(IsTablePresent(Sample()));
  EXPECT_EQ(TableVersion(Sample()), 0x50000u);
}

TEST_F(TableRegistryTest, WithdrawnAndHiddenVersions) {
  ServeEntry(ServedEntry{"Sample", 0x70000, Sample(), {}, VersionReport::kHides});
  EXPECT_EQ(TableVersion(Sample()), kTableVersionUnknown);
  EXPECT_EQ(ImportTable(InternAtom("Sample"), 0x70000), Sample());
  WithdrawTable("Sample");
  EXPECT_FALSE(IsTablePresent(Sample()));
  EXPECT_EQ(ImportTable(InternAtom("Sample"), 1), nullptr);
}

TEST_F(TableRegistryTest, ReplacedStructSelectorCallsThroughTheChain) {
  using SaveProc = int (*)(int);
  static const VerdTableHeader* table = Sample();
  static SaveProc first = [](int x) {
    return 10 + FromVerdProc<int(int)>(CallReplaced(table, 243, ToVerdProc(first)))(x);
  };
  static SaveProc second = [](int x) {
    return 100 + FromVerdProc<int(int)>(CallReplaced(table, 243, ToVerdProc(second)))(x);
  };
  ASSERT_TRUE(ReplaceSelector(table, 243, ToVerdProc(first), nullptr));
  ASSERT_TRUE(ReplaceSelector(table, 243, ToVerdProc(second), nullptr));
  EXPECT_EQ(gSample.Save(1), 111);  // every caller of the table sees the newest
  EXPECT_EQ(gSample.Print(3), -3);  // other members stay as they were
  EXPECT_FALSE(ReplaceSelector(table, 262, ToVerdProc(first), nullptr));  // not numbered
  EXPECT_EQ(CallReplaced(table, 243, ToVerdProc(&OriginalPrint)), nullptr);
}

const VerdTableHeader* gProvided = nullptr;
std::vector<std::uint32_t> gAsked;
const VerdTableHeader* Provider(VerdTableServer server, std::uint32_t version) {
  gAsked.push_back(version);
  if (version != 1) return nullptr;
  if (gProvided == nullptr) {
    VerdSelectorTable* table = NewSelectorTable(server, 3);
    SetTableSelector(table, 2, WrapCallback(nullptr, ToVerdProc(&OriginalSave)));
    gProvided = &table->header;
  }
  return gProvided;
}

TEST_F(TableRegistryTest, ServerProvidesSelectorTablesOnImport) {
  const SXAtom name = InternAtom("Exported");
  NewTableServer(name, WrapCallback(nullptr, ToVerdProc(&Provider)));
  EXPECT_THROW(NewTableServer(name, WrapCallback(nullptr, ToVerdProc(&Provider))), HostError);
  EXPECT_EQ(ImportTable(name, 2), nullptr);
  const auto* table = reinterpret_cast<const VerdSelectorTable*>(ImportTable(name, 1));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(gAsked, (std::vector<std::uint32_t>{2, 1}));
  EXPECT_TRUE(IsTablePresent(&table->header));
  EXPECT_EQ(TableVersion(&table->header), 1u);
  EXPECT_EQ(table->selectors[1], nullptr);
  EXPECT_EQ(CallbackAs<int(int)>(table->selectors[2])(5), 5);

  auto* writable = const_cast<VerdSelectorTable*>(table);
  EXPECT_THROW(SetTableSelector(writable, 0, nullptr), HostError);
  EXPECT_THROW(SetTableSelector(writable, 4, nullptr), HostError);

  static const VerdTableHeader* header = &table->header;
  static int (*replacement)(int) = [](int x) {
    return 1 + FromVerdProc<int(int)>(CallReplaced(header, 2, ToVerdProc(replacement)))(x);
  };
  ASSERT_TRUE(ReplaceSelector(header, 2, ToVerdProc(replacement), nullptr));
  EXPECT_EQ(CallbackAs<int(int)>(table->selectors[2])(5), 6);
  EXPECT_FALSE(ReplaceSelector(header, 4, ToVerdProc(replacement), nullptr));
}

TEST(Atoms, InternFindAndText) {
  const StHostFrame frame;
  EXPECT_EQ(FindAtom("NeverSeenBefore"), kNullAtom);
  const SXAtom atom = InternAtom("Subtype");
  EXPECT_EQ(InternAtom("Subtype"), atom);
  EXPECT_EQ(FindAtom("Subtype"), atom);
  EXPECT_STREQ(AtomText(atom), "Subtype");
  EXPECT_NE(InternAtom("Subtype2"), atom);
  EXPECT_THROW(AtomText(static_cast<SXAtom>(0x7FFFFFF0)), HostError);
}

}  // namespace
