#include "core/binder/binder_suites.h"

#include <array>

#include "core/binder/binder_client.h"
#include "core/binder/dux_error.h"

namespace vidadi {

namespace {

constexpr BinderEntryName kFilterEntries[] = {
    {"NewNullDataSink", "DUXFilterNewNullDataSinkV2Proc"},
    {"NewClientDataSink", "DUXFilterNewClientDataSinkV2Proc"},
    {"NewIdentityFilter", "DUXFilterNewIdentityFilterV2Proc"},
    {"NewClientFilter", "DUXFilterNewClientFilterV2Proc"},
    {"NewFilterJPEG", "DUXFilterNewFilterJPEGV2Proc"},
    {"AddRef", "DUXFilterAddRefV2Proc"},
    {"Release", "DUXFilterReleaseProc"},
    {"Write", "DUXFilterWriteV2Proc"},
    {"IsFilter", "DUXFilterIsFilterProc"},
    {"Close", "DUXFilterCloseProc"},
    {"GetPostScriptFilter", "DUXFilterGetPostScriptFilterProc"},
    {"SetDataSink", "DUXFilterSetDataSinkV2Proc"},
    {"PeekTarget", "DUXFilterPeekTargetProc"},
    {"SetImageParameters", "DUXFilterJPEGSetImageParametersProc"},
    {"SetCompressionParameters", "DUXFilterJPEGSetCompressionParametersProc"},
    {"GetChainState", "DUXFilterGetChainStateV2Proc"},
    {"ResetChainState", "DUXFilterResetChainStateProc"},
};

constexpr BinderEntryName kSharedBufferEntries[] = {
    {"NewBuffer", "DUXSharedBuffNewBufferV2Proc"}, {"DeleteUnowned", "DUXSharedBuffDelUnownedProc"},
    {"AddRef", "DUXSharedBuffAddRefProc"},         {"Release", "DUXSharedBuffReleaseProc"},
    {"GetBuffer", "DUXSharedBuffGetBufferProc"},   {"GetSize", "DUXSharedBuffGetSizeProc"},
};

constexpr BinderEntryName kContainerEntries[] = {
    {"NewFullContainer", "DUXNewFullContainerV5Proc"},
    {"NewContainer", "DUXNewContainerV2Proc"},
    {"CloneContainer", "DUXCloneContainerProc"},
    {"AddRef", "DUXAddRefContainerV2Proc"},
    {"Release", "DUXReleaseContainerProc"},
    {"DecrementWithoutDelete", "DUXDecrementWithoutDeleteProc"},
    {"DeleteUnownedContainer", "DUXDeleteUnownedContainerProc"},
    {"RegisterInterface", "DUXRegisterInterfaceV2Proc"},
    {"RegisterInstance", "DUXRegisterInstanceV2Proc"},
    {"GetMethod", "DUXGetMethodV3Proc"},
    {"GetParentMethod", "DUXGetParentMethodV2Proc"},
    {"GetInstance", "DUXGetInstanceProc"},
    {"NGetInstance", "DUXNGetInstanceProc"},
    {"GetSignature", "DUXGetSignatureProc"},
    {"DebugGetRefCountAddr", "DUXGetRefCountAddrProc"},
    {"GetOffsetToPrimaryInstance", "DUXGetOffsetToPrimaryInstProc"},
};

constexpr BinderEntryName kMemoryEntries[] = {
    {"Alloc", "DUXMemAllocProc"},
    {"Realloc", "DUXMemReallocProc"},
    {"Free", "DUXMemFreeProc"},
    {"GetBlockSize", "DUXMemGetBlockSizeProc"},
};

constexpr BinderEntryName kCacheEntries[] = {
    {"NewCacheID", "DUXCacheNewCacheIDProc"},
    {"AddRef", "DUXCacheAddRefProc"},
    {"Release", "DUXCacheReleaseProc"},
    {"Attach", "DUXCacheAttachProcV2"},
    {"Add", "DUXCacheAddProc"},
    {"UpdateCost", "DUXCacheUpdateCostProc"},
    {"ReturnCost", "DUXCacheReturnCostProc"},
    {"MarkNoPurge", "DUXCacheMarkNoPurgeProcV2"},
    {"MarkPurge", "DUXCacheMarkPurgeProc"},
    {"GetCacheTime", "DUXCacheGetCacheTimeProc"},
    {"CurrentCacheSize", "DUXCurrentCacheSizeProc"},
    {"NewCachePurge", "DUXCacheNewCachePurgeProc"},
    {"PurgeNextBlock", "DUXCachePurgeNextBlockProc"},
    {"DeleteCachePurge", "DUXCacheDeleteCachePurgeProc"},
    {"PurgeAllStaticCaches", "DUXCachePurgeAllStaticCachesProc"},
    {"AddClientPurge", "DUXCacheAddRemoveClientPurgeProcV2"},
    {"RemoveClientPurge", "DUXCacheAddRemoveClientPurgeProcV2"},
    {"NewCacheSet", "DUXCacheNewCacheSetProc"},
    {"AddRefCacheSet", "DUXCacheAddRefCacheSetProc"},
    {"DeleteCacheSet", "DUXCacheDeleteCacheSetProc"},
    {"SearchForID", "DUXCacheSearchForIDProc"},
    {"RemoveID", "DUXCacheRemoveIDProc"},
    {"RemoveIDs", "DUXCacheRemoveIDsProc"},
};

constexpr BinderEntryName kStringEntries[] = {
    {"NewStringAtom", "DUXNewStringAtomProc"},
    {"DeleteStringAtom", "DUXDeleteStringAtomProc"},
    {"GetCString", "DUXGetCStringProc"},
    {"AddRef", "DUXAddRefStringAtomProc"},
};

constexpr BinderEntryName kErrorEntries[] = {
    {"NewError", "DUXNewErrorProc"},
    {"GetCoreError", "DUXGetCoreErrorProc"},
    {"AddRef", "DUXErrorAddRefProcV2"},
    {"Release", "DUXErrorReleaseProc"},
    {"GetErrorMessage", "DUXErrorGetMessageProc"},
    {"GetComponent", "DUXErrorGetComponentProc"},
    {"GetID", "DUXErrorGetIDProc"},
    {"GetErrorInfo", "DUXGetErrorInfoProc"},
};

struct SuiteInfo {
  const char* name;
  std::span<const BinderEntryName> entries;
};

constexpr SuiteInfo kSuites[] = {
    {"DUXFilterInterface", kFilterEntries},       {"DUXSharedBuffInterface", kSharedBufferEntries},
    {"DUXContainerInterface", kContainerEntries}, {"DUXMemoryInterface", kMemoryEntries},
    {"DUXCacheInterface", kCacheEntries},         {"DUXStringInterface", kStringEntries},
    {"DUXErrorInterface", kErrorEntries},
};

constexpr std::size_t kSuiteCount = std::size(kSuites);

const SuiteInfo& Info(BinderSuiteId id) { return kSuites[static_cast<std::size_t>(id)]; }

std::array<BoundSuite, kSuiteCount>& Bound() {
  static std::array<BoundSuite, kSuiteCount> suites;
  return suites;
}

}  // namespace

const char* BinderSuites::Name(BinderSuiteId id) { return Info(id).name; }

std::span<const BinderEntryName> BinderSuites::Entries(BinderSuiteId id) {
  return Info(id).entries;
}

bool BindSuite(std::span<const BinderEntryName> names, const char* suite,
               std::span<VerdProc> procs) {
  for (std::size_t i = names.size(); i-- > 0;) {
    procs[i] = LookupBinderProc(suite, names[i].entry, names[i].type);
    if (procs[i] == nullptr) return false;
  }
  return true;
}

const BoundSuite* BinderSuites::Get(BinderSuiteId id) {
  const std::uint32_t* counter = BinderUnregisterCounter();
  if (counter == nullptr) return nullptr;
  BoundSuite& suite = Bound()[static_cast<std::size_t>(id)];
  if (!suite.bound_ || suite.boundAt_ != *counter) {
    const SuiteInfo& info = Info(id);
    static_assert(std::size(kCacheEntries) <= BoundSuite::kMaxEntries);
    suite.procs_.fill(nullptr);
    suite.count_ = info.entries.size();
    suite.bound_ = BindSuite(info.entries, info.name, {suite.procs_.data(), suite.count_});
    suite.boundAt_ = *counter;
  }
  return suite.bound_ ? &suite : nullptr;
}

const BoundSuite& BinderSuites::Require(BinderSuiteId id) {
  const BoundSuite* suite = Get(id);
  if (suite == nullptr) ThrowMissingInterface();
  return *suite;
}

void BinderSuites::Forget() {
  for (BoundSuite& suite : Bound()) suite = BoundSuite{};
}

}  // namespace vidadi
