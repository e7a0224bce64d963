// Script-engine registrations kept for the engine, through the served table.
#include "host/script/script_registrations.h"

#include <gtest/gtest.h>

#include "host/runtime/core/host_errors.h"
#include "host/tables/served_tables.h"

namespace {

using namespace verdant;

// Registers stub callbacks through the served QSHFT table and reads them back from the
// ScriptRegistrations singleton. The test body calls none of the stubs; it compares their
// addresses and the data pointers stored beside them. Writing goes through the table and reading
// through the singleton, so both must work on the same state.
bool Strings(const char*, SXText, void*) { return true; }
bool OtherStrings(const char*, SXText, void*) { return false; }
bool EngineStarts(QSHFTContext, void*) { return true; }
void DocMade(QSHFTContext, QSHFTObject, void*) {}
void DocGone(QSHFTContext, QSHFTObject, void*) {}

TEST(ScriptRegistrations, KeepsWhatPluginsRegister) {
  const StHostFrame frame;
  const QSHFTTable& qshft = QSHFTServed().table;
  int data = 0;
  qshft.RegisterStringTable("VidadiString", &Strings, nullptr);
  qshft.RegisterStringTable("VidadiString", &OtherStrings, &data);  // replaces
  qshft.AddEngineInitHook(&EngineStarts, &data, nullptr);
  qshft.AddObjectInitHook(&DocMade, "Doc", nullptr);
  qshft.AddObjectExitHook(&DocGone, "Doc", &data);
  EXPECT_THROW(qshft.AddObjectInitHook(nullptr, "Doc", nullptr), HostError);
  EXPECT_THROW(qshft.RegisterStringTable(nullptr, &Strings, nullptr), HostError);

  const ScriptRegistrations& kept = ScriptRegistrations::Instance();
  ASSERT_NE(kept.StringTable("VidadiString"), nullptr);
  EXPECT_EQ(kept.StringTable("VidadiString")->provider, &OtherStrings);
  EXPECT_EQ(kept.StringTable("VidadiString")->clientData, &data);
  EXPECT_EQ(kept.StringTable("SOAPString"), nullptr);
  // The list is not cleared here, so an engine-init hook added earlier in the same process would
  // break this count of one.
  ASSERT_EQ(kept.engineInitHooks().size(), 1u);
  EXPECT_EQ(kept.engineInitHooks()[0].clientData, &data);
  // Still one, because the null hook that threw above left no entry behind.
  EXPECT_EQ(kept.ObjectInitHooks("Doc").size(), 1u);
  EXPECT_TRUE(kept.ObjectInitHooks("App").empty());
  ASSERT_EQ(kept.ObjectExitHooks("Doc").size(), 1u);
  EXPECT_EQ(kept.ObjectExitHooks("Doc")[0].hook, &DocGone);
}

}  // namespace
