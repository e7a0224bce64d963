// The host's binder registry and the shared suites it serves.
#include "host/runtime/binder/binder_registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using verdant::LookupBinderEntry;

// The cast to Proc is unchecked, so the type string must name the same signature as the template
// argument; a mismatch would call the function with the wrong arguments. A miss is recorded with
// the suite and entry names, and null is returned.
template <typename Proc>
Proc Entry(const char* suite, const char* entry, const char* type) {
  const Proc proc = reinterpret_cast<Proc>(LookupBinderEntry(suite, entry, type));
  EXPECT_NE(proc, nullptr) << suite << " " << entry;
  return proc;
}

// Only its address matters: the tests register it and compare it, and do not call it.
void Dummy() {}

// Uses a registry of its own, so nothing registered here reaches the shared one. Suite, entry and
// type must all match for a lookup to succeed.
TEST(BinderRegistry, EntriesAreFoundOnlyByNameAndType) {
  verdant::BinderRegistry registry;
  EXPECT_TRUE(registry.Register("S", "E", "EProc", &Dummy));
  EXPECT_EQ(registry.Lookup("S", "E", "EProc"), &Dummy);
  EXPECT_EQ(registry.Lookup("S", "E", "OtherProc"), nullptr);
  EXPECT_EQ(registry.Lookup("S", "F", "EProc"), nullptr);
  // An empty entry name and a null procedure are refused at registration, so a null lookup result
  // can only mean that the entry is absent.
  EXPECT_FALSE(registry.Register("S", "", "EProc", &Dummy));
  EXPECT_FALSE(registry.Register("S", "G", "GProc", nullptr));

  // The registry hands out the address of its counter, not a copy. The same pointer is read again
  // after each call below and must show the new value, so the counter may not move while the
  // registry lives.
  const std::uint32_t* count = registry.UnregisterCount();
  EXPECT_EQ(*count, 0u);
  // Removing an unknown suite fails and leaves the counter alone; only a removal that took place
  // raises it.
  EXPECT_FALSE(registry.Unregister("Nothing"));
  EXPECT_EQ(*count, 0u);
  EXPECT_TRUE(registry.Unregister("S"));
  EXPECT_EQ(*count, 1u);
  EXPECT_EQ(registry.Lookup("S", "E", "EProc"), nullptr);
}

TEST(BinderRegistry, TheCoreSuiteRegistersAndCounts) {
  const auto reg =
      Entry<DUXRegisterProcAddress>("DUX", "DUXRegisterProcAddress", "DUXRegisterProcAddress");
  const auto unreg =
      Entry<DUXUnregisterInterface>("DUX", "DUXUnregisterInterface", "DUXUnregisterInterface");
  // The trailing call runs the procedure just found, so `count` is the counter's address and not
  // the procedure.
  const auto count = Entry<DUXGetUnregisterCountAddr>("DUX", "DUXGetUnregisterCountAddr",
                                                      "DUXGetUnregisterCountAddr")();
  EXPECT_FALSE(Entry<DUXIsMultiThreaded>("DUX", "DUXIsMultiThreaded", "DUXIsMultiThreaded")());
  // The served registry is shared by the whole process and other code may already have
  // unregistered suites, so the test compares with the value found here rather than with zero.
  const std::uint32_t before = *count;
  ASSERT_TRUE(reg("TestSuite", "Go", "GoProc", &Dummy));
  // An entry registered through the served procedure is visible to the host's own lookup, so both
  // work on one registry.
  EXPECT_EQ(LookupBinderEntry("TestSuite", "Go", "GoProc"), &Dummy);
  EXPECT_TRUE(unreg("TestSuite"));
  EXPECT_EQ(*count, before + 1);
  // A null suite name answers null, as any other miss does.
  EXPECT_EQ(LookupBinderEntry(nullptr, "Go", "GoProc"), nullptr);
}

// A caller can probe for a suite by looking it up: for one the host does not serve, the answer is
// null.
TEST(BinderRegistry, SuitesThisHostHasNoUseForAreAbsent) {
  EXPECT_EQ(LookupBinderEntry("DUXContainerInterface", "NewContainer", "DUXNewContainerV2Proc"),
            nullptr);
  EXPECT_EQ(LookupBinderEntry("DUXFilterInterface", "Write", "DUXFilterWriteV2Proc"), nullptr);
  EXPECT_EQ(LookupBinderEntry("DUXCacheInterface", "Add", "DUXCacheAddProc"), nullptr);
}

TEST(BinderMemory, BlocksKnowTheirSizeThroughGrowth) {
  const auto alloc = Entry<DUXMemAllocProc>("DUXMemoryInterface", "Alloc", "DUXMemAllocProc");
  const auto realloc =
      Entry<DUXMemReallocProc>("DUXMemoryInterface", "Realloc", "DUXMemReallocProc");
  const auto freeBlock = Entry<DUXMemFreeProc>("DUXMemoryInterface", "Free", "DUXMemFreeProc");
  const auto size =
      Entry<DUXMemGetBlockSizeProc>("DUXMemoryInterface", "GetBlockSize", "DUXMemGetBlockSizeProc");
  auto* block = static_cast<char*>(alloc(10));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "0123456789", 10);
  EXPECT_EQ(size(block), 10u);
  // Growing may move the block, so the old pointer must be replaced by the result. The ten bytes
  // written before are carried over, and the reported size is the requested 1000.
  block = static_cast<char*>(realloc(block, 1000));
  EXPECT_EQ(size(block), 1000u);
  EXPECT_EQ(std::string(block, 10), "0123456789");
  // A request that cannot be met answers null. SIZE_MAX is the hardest case, because adding even
  // one byte for bookkeeping would wrap the size round to zero.
  EXPECT_EQ(alloc(SIZE_MAX), nullptr);
  // Null is accepted as an empty block: its size is 0, and freeing it below does nothing.
  EXPECT_EQ(size(nullptr), 0u);
  freeBlock(block);
  freeBlock(nullptr);
}

TEST(BinderStrings, EqualTextsShareOneAtomUntilTheLastReferenceGoes) {
  const auto make =
      Entry<DUXNewStringAtomProc>("DUXStringInterface", "NewStringAtom", "DUXNewStringAtomProc");
  const auto drop = Entry<DUXDeleteStringAtomProc>("DUXStringInterface", "DeleteStringAtom",
                                                   "DUXDeleteStringAtomProc");
  const auto text =
      Entry<DUXGetCStringProc>("DUXStringInterface", "GetCString", "DUXGetCStringProc");
  const auto addRef =
      Entry<DUXAddRefStringAtomProc>("DUXStringInterface", "AddRef", "DUXAddRefStringAtomProc");
  // Each make takes a reference, also when the atom already exists. The count for "shared" runs 1,
  // 2 with the second make, 3 with addRef, then 2 and 1 with the two drops, so the text must still
  // be readable before the last drop.
  const DUXStringAtom a = make("shared");
  const DUXStringAtom b = make("shared");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, make("other"));
  addRef(a);
  drop(a);
  drop(a);
  EXPECT_STREQ(text(b), "shared");  // one reference is left
  drop(b);
}

TEST(BinderErrors, ErrorsCarryTheirTextsAndNumbers) {
  const auto make = Entry<DUXNewErrorProc>("DUXErrorInterface", "NewError", "DUXNewErrorProc");
  const auto core =
      Entry<DUXGetCoreErrorProc>("DUXErrorInterface", "GetCoreError", "DUXGetCoreErrorProc");
  const auto release =
      Entry<DUXErrorReleaseProc>("DUXErrorInterface", "Release", "DUXErrorReleaseProc");
  const auto message = Entry<DUXErrorGetMessageProc>("DUXErrorInterface", "GetErrorMessage",
                                                     "DUXErrorGetMessageProc");
  const auto component = Entry<DUXErrorGetComponentProc>("DUXErrorInterface", "GetComponent",
                                                         "DUXErrorGetComponentProc");
  const auto id = Entry<DUXErrorGetIDProc>("DUXErrorInterface", "GetID", "DUXErrorGetIDProc");
  const auto info =
      Entry<DUXGetErrorInfoProc>("DUXErrorInterface", "GetErrorInfo", "DUXGetErrorInfoProc");

  // The arguments are message, component, number and two extra values. The numbers all differ, so
  // a getter that returned the wrong field would show.
  const DUXError error = make("it broke", "XML", 7, 8, 9);
  EXPECT_STREQ(message(error), "it broke");
  EXPECT_STREQ(component(error), "XML");
  EXPECT_EQ(id(error), 7);
  std::int32_t one = 0, two = 0;
  info(error, &one, &two);
  EXPECT_EQ(one, 8);
  EXPECT_EQ(two, 9);
  release(error);

  const DUXError memory = core(1);
  // Core errors are looked up by number and carry the binder's own component name.
  EXPECT_STREQ(component(memory), "BRV");
  EXPECT_EQ(id(memory), 1);
  release(memory);
  release(memory);  // the binder's own errors outlive every release
  EXPECT_STREQ(message(core(1)), "out of memory");
  // A number without a core error answers null instead of a made-up error.
  EXPECT_EQ(core(2), nullptr);
}

TEST(BinderSharedBuffers, BuffersAreFreedByTheirOwnersOnly) {
  const char* kSuite = "DUXSharedBuffInterface";
  const auto make =
      Entry<DUXSharedBuffNewBufferV2Proc>(kSuite, "NewBuffer", "DUXSharedBuffNewBufferV2Proc");
  const auto deleteUnowned =
      Entry<DUXSharedBuffDelUnownedProc>(kSuite, "DeleteUnowned", "DUXSharedBuffDelUnownedProc");
  const auto addRef = Entry<DUXSharedBuffAddRefProc>(kSuite, "AddRef", "DUXSharedBuffAddRefProc");
  const auto release =
      Entry<DUXSharedBuffReleaseProc>(kSuite, "Release", "DUXSharedBuffReleaseProc");
  const auto bytes =
      Entry<DUXSharedBuffGetBufferProc>(kSuite, "GetBuffer", "DUXSharedBuffGetBufferProc");
  const auto size = Entry<DUXSharedBuffGetSizeProc>(kSuite, "GetSize", "DUXSharedBuffGetSizeProc");

  // A new buffer has no owner yet. addRef makes the first one, so deleteUnowned must refuse and
  // leave the contents readable, and the single release below ends the buffer.
  const DUXSharedBuff owned = make("abc", 3);
  addRef(owned);
  EXPECT_FALSE(deleteUnowned(owned));
  EXPECT_EQ(size(owned), 3u);
  // The size is given and no terminator is promised, so the bytes are compared by length and not
  // as a C string.
  EXPECT_EQ(std::memcmp(bytes(owned), "abc", 3), 0);
  release(owned);  // the last owner frees it

  // Without source data the buffer is filled with zeros; index 3 is the last of its four bytes.
  const DUXSharedBuff zeroed = make(nullptr, 4);
  EXPECT_EQ(static_cast<const char*>(bytes(zeroed))[3], 0);
  // No one ever took a reference, so deleteUnowned succeeds and itself frees the buffer.
  EXPECT_TRUE(deleteUnowned(zeroed));
}

}  // namespace
