#pragma once
// The bytes of a list of content items for a procedure stream: each stream's
// decoded data, a line feed between streams that lack one, and "q" and "Q"
// (alternately) for each null marker.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "verd_types.h"

namespace vidadi {

class ContentListSource {
 public:
  explicit ContentListSource(std::vector<ZilObj> items) : items_(std::move(items)) {}
  ~ContentListSource();
  ContentListSource(const ContentListSource&) = delete;
  ContentListSource& operator=(const ContentListSource&) = delete;

  /// A VerdStreamReadProc over a ContentListSource.
  static std::int32_t Read(void* buffer, std::int32_t count, void* source);

 private:
  std::int32_t Fill(std::uint8_t* buffer, std::int32_t count);
  void CloseData();

  std::vector<ZilObj> items_;
  std::size_t next_ = 0;
  SXStream data_ = nullptr;
  bool restore_ = false;  // the next marker writes "Q"
  std::uint8_t last_ = 0;
  std::vector<std::uint8_t> pending_;  // separator bytes not yet delivered
};

}  // namespace vidadi
