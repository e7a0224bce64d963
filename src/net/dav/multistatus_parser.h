#pragma once
// Reads a WebDAV multistatus answer into entries, one per <DAV:response>,
// chunk by chunk so that a large listing never sits in memory as text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/dav/dav_item_properties.h"

namespace vidadi::dav {

/// Which entries a listing keeps, by comparing their URL with the base URL.
enum class EntrySelection { kSelf, kChildren, kAll };

/// One parse of one answer. Not copyable; main thread only.
class MultistatusParser {
 public:
  /// Bounds on what one answer may hold. Beyond them the parse fails
  /// instead of growing without end.
  static constexpr std::size_t kMaxText = 64 * 1024;     // one href or property
  static constexpr std::size_t kMaxEntryURL = 8 * 1024;  // an entry's absolute URL
  static constexpr std::size_t kMaxDepth = 256;          // nested elements
  static constexpr std::size_t kMaxEntries = 1000000;

  /// `baseURL`: the URL that was asked (trailing "/" and "\" dropped).
  MultistatusParser(std::string baseURL, EntrySelection selection);
  ~MultistatusParser();
  MultistatusParser(const MultistatusParser&) = delete;
  MultistatusParser& operator=(const MultistatusParser&) = delete;

  /// Feeds one piece; `final` on the last. False once the answer is
  /// ill-formed or over a bound; error() then says why.
  bool Feed(const char* bytes, std::size_t length, bool final);

  const std::string& error() const { return error_; }
  const std::string& baseURL() const { return base_; }
  std::vector<MultistatusEntry>& entries() { return entries_; }

  /// Removes trailing "/" and "\" characters.
  static std::string WithoutTrailingSlashes(std::string url);

 private:
  struct Engine;
  friend struct Engine;

  void Start(const char* name);
  void End();
  void Characters(const char* bytes, int length);
  void Fail(std::string why);
  void EndResponse();
  std::string EntryURL(const std::string& href);
  bool PathIs(std::initializer_list<std::int16_t> codes) const;

  std::string base_;
  EntrySelection selection_;
  Engine* engine_;
  std::vector<std::int16_t> codes_;
  std::string text_;
  std::string href_;
  MultistatusEntry current_;
  std::vector<MultistatusEntry> entries_;
  std::string error_;
};

}  // namespace vidadi::dav
