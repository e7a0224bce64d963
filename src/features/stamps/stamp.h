#pragma once
// CStamp: one stamp of the catalogue, a page of a stamp file named by the
// key name "=" label of the file's "Pages" tree.

#include <cstdint>
#include <string>

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class StampCatalog;

/// What a stamp's appearance is built for: a picture (its fields are
/// calculated once since they last may have changed), a placement (they
/// are calculated every time, told that it is for real), or only its
/// box (no calculation at all).
enum class StampUse { kPicture, kPlacing, kMeasuring };

class CStamp {
 public:
  CStamp(StampCatalog* catalog, std::string file, std::string key, std::string category,
         std::int32_t page);
  virtual ~CStamp() = default;
  CStamp(const CStamp&) = delete;
  CStamp& operator=(const CStamp&) = delete;

  const std::string& GetFile() const { return file_; }
  const std::string& GetKey() const { return key_; }
  std::string GetName() const;
  std::string GetLabel() const;
  const std::string& GetCategory() const { return category_; }
  std::int32_t GetPage() const { return page_; }
  /// Its file lies outside the application's stamp files.
  bool IsUserStamp() const;
  /// Its name begins with "#": its look is made anew for every placement.
  bool IsDynamic() const;
  /// Its page says "Compressed" true.
  bool IsCompressed() const;

  /// The stamp's appearance form in `target`, turned by `rotation` degrees
  /// (so that it stands upright on a page turned so) and moved to start at
  /// the origin. Kept in and taken from the target's library unless it is
  /// dynamic. `source` is the document it is placed in (may be null).
  /// The null object when the file fails.
  ZilObj BuildAppearance(PDDoc target, std::int32_t rotation, PDDoc source, StampUse use);
  /// The appearance's box in user space (upright), for sizes; false
  /// without a form.
  bool GetBBox(FixedRect& out);

  void Relocate(std::string file, std::string key, std::string category, std::int32_t page);
  void SetPage(std::int32_t page) { page_ = page; }
  void SetCategory(std::string category) { category_ = std::move(category); }

 private:
  StampCatalog* catalog_;
  std::string file_;
  std::string key_;
  std::string category_;
  std::int32_t page_;
};

}  // namespace vidadi
