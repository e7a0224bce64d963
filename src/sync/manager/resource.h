#pragma once
// CResource: the plug-in's mirror of one resource the synchronizer keeps
// (a feed, a review's comment feed, a list of feeds, an icon, a script).
// Its content, the feed aggregate, is loaded from the synchronizer's copy
// while somebody uses it (a use count shared over the dependency graph),
// and a new download is merged so that items the user read stay read.
// Owned by the resource manager; main thread only.

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"

namespace vidadi {

class CResourceManager;

/// What a resource holds, from its flags and its parsed content.
enum ResourceType : std::int32_t {
  kResourceUnreadable = 0,
  kResourceScript = 1,
  kResourceIcon = 2,
  kResourceXML = 3,
  kResourceRSS = 4,
  kResourceAtom = 5,
  kResourceOPML = 6,
  kResourceNotLoadable = 7,
  kResourceOwnContent = 11,  // supplied by the plug-in, never read from a file
};

class CResource {
 public:
  /// Asks the synchronizer for the resource's URL, flags, status and
  /// unread count and registers with the manager.
  CResource(CResourceManager& manager, std::int32_t id);
  ~CResource();
  CResource(const CResource&) = delete;
  CResource& operator=(const CResource&) = delete;

  /// Reads and parses the synchronizer's copy, then applies the stored
  /// read states.
  void LoadContent();
  /// Merges a new aggregate in: an item found again by guid or hash whose
  /// date, title, link and hash did not change stays read.
  void SetContent(CAgg fresh);
  /// Writes the content back as RSS 2.0 and has the synchronizer publish
  /// it. False, with error() set, when it could not be written whole.
  bool SaveContent();

  void Acquire(std::int32_t count);
  void Release(std::int32_t count);

  void AddDependency(CResource* dependency);
  void RemoveDependency(CResource* dependency);
  void SetDependencies(const std::vector<std::int32_t>& ids);
  bool HasDependency(CResource* dependency) const;
  bool HasDescendant(CResource* target);
  /// Told of resources of the dependency graph, one by one.
  class CEnumerator {
   public:
    virtual ~CEnumerator() = default;
    virtual void Visit(CResource& resource) = 0;
  };

  /// Depth first, each once.
  void CollectDescendantIds(std::vector<std::int32_t>& ids);
  /// Every resource this one depends on, at any depth, depth first, each once.
  void EnumerateDescendants(CEnumerator& enumerator);
  void CollectReferrerIds(std::vector<std::int32_t>& ids) const;

  bool IsItemRead(std::int32_t index);
  void SetItemRead(std::int32_t index, bool read);
  /// Every item read or unread; observers hear once, with index -1.
  void SetAllItemsRead(bool read);
  void MarkItemRead(const std::string& guid, const std::string& hash, bool read);
  std::int32_t GetUnreadCount();
  void ApplyStoredReadStates();
  void GetItemAttachmentIds(std::int32_t index, std::vector<std::int32_t>& ids);

  std::int32_t id() const { return id_; }
  const std::string& url() const { return url_; }
  CAgg& content() { return content_; }
  /// Changes whenever the content is replaced (loaded, a new download, set
  /// or released) and never takes a value again: a reader that took the
  /// content at one serial knows it is the same while the serial is.
  std::uint64_t contentSerial() const { return contentSerial_; }
  /// Called by whoever replaces the content through content().
  void ContentReplaced();
  std::int32_t useCount() const { return useCount_; }
  std::int32_t type() const { return type_; }
  void set_type(std::int32_t type) { type_ = type; }
  std::int32_t state() const { return state_; }
  void set_state(std::int32_t state) { state_ = state; }
  std::int32_t status() const { return status_; }
  void set_status(std::int32_t status) { status_ = status; }
  std::int32_t flags() const { return flags_; }
  const std::string& error() const { return error_; }
  /// Why the last download could not be read as a feed ("" when it was).
  const std::string& parseError() const { return parseError_; }
  void set_parseError(std::string why) { parseError_ = std::move(why); }
  /// Why its last transfer failed, as the synchronizer said it ("" when it
  /// succeeded or said nothing).
  const std::string& failure() const { return failure_; }
  void set_failure(std::string why) { failure_ = std::move(why); }
  /// Whether the last change told of ended an upload of it (or refused
  /// the login one needs), not a download.
  bool changeEndedUpload() const { return changeEndedUpload_; }
  void set_changeEndedUpload(bool ended) { changeEndedUpload_ = ended; }
  const std::vector<CResource*>& dependencies() const { return dependencies_; }
  const std::set<CResource*>& referrers() const { return referrers_; }
  std::int32_t ItemCount();

 private:
  void AcquireVisited(std::int32_t count, std::set<CResource*>& visited);
  void ReleaseVisited(std::int32_t count, std::set<CResource*>& visited);
  bool HasDescendantVisited(CResource* target, std::set<CResource*>& visited);
  void CollectVisited(std::vector<std::int32_t>& ids, std::set<CResource*>& visited);
  void IndexReadItems();
  CAgg* Item(std::int32_t index);

  CResourceManager& manager_;
  std::int32_t id_;
  std::string url_;
  std::set<CResource*> referrers_;
  std::vector<CResource*> dependencies_;
  CAgg content_;
  std::uint64_t contentSerial_ = 0;
  std::int32_t useCount_ = 0;
  std::int32_t state_ = 0;
  std::int32_t type_ = kResourceUnreadable;
  std::int32_t status_ = 0;
  std::int32_t flags_ = 0;
  std::int32_t unread_ = 0;
  std::string error_;
  std::string parseError_;
  std::string failure_;
  bool changeEndedUpload_ = false;
  // Read items by guid and by hash: finding an item again is a lookup, not
  // a scan of every item for every stored state.
  std::unordered_map<std::string, std::int32_t> readByGuid_;
  std::unordered_map<std::string, std::int32_t> readByHash_;
};

}  // namespace vidadi
