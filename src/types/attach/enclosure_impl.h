#pragma once
// CPDEnclosureImpl: what file-attachment and sound comments share. An icon
// that carries data (a file specification, a sound) as one low-level object
// under its own key, and never has a pop-up.

#include <memory>

#include "model/impl/pd_annot_impl_factory.h"
#include "types/note/icon_annot_impl.h"

namespace vidadi {

class CHostPath;

/// The names and habits of one enclosure subtype.
struct EnclosureNames {
  IconAnnotNames icon;
  CachedAtom& dataProperty;  // the script property of the data object
  CachedAtom& dataKey;       // its PDF key
  bool notifyData;           // whether storing it is told as a change
  /// A write-only property naming a file whose data becomes the object.
  CachedAtom& pathProperty;
  /// The data object made from that file in a document; raises for a file
  /// that cannot be used, before it adds anything to the document.
  ZilObj (*load)(ZilDoc doc, const CHostPath& path);
  /// Whether a comment without text takes the file's name as its text.
  bool namesContents;
};

class CPDEnclosureImpl : public CPDIconAnnotImpl {
 public:
  /// The icon properties, the data object (the null object when absent)
  /// and "popupOpen", always false.
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  /// The icon properties, then the data object: one of another document, or
  /// a direct one, is stored as a deep copy; or the data of the file that
  /// the path property names, read before anything changes. The appearance
  /// stays as it is.
  void SetProperties(CAgg* props, SXAtom key) override;
  PDAnnot GetPopup(bool) override { return nullptr; }
  bool IsPopupOpen() override { return false; }
  void SetPopupOpen(bool) override {}
  void ResetPopupPosition() override {}

  /// Stores the data object (the null object removes it).
  void SetData(ZilObj data);

 protected:
  /// Reads the file a new comment's path property names into its data
  /// property (and, with `namesContents`, its text) before the comment is
  /// made, so that a file that cannot be used makes nothing.
  static void LoadNewData(const EnclosureNames& names, PDDoc doc, CAgg& props);

  CPDEnclosureImpl(const EnclosureNames& names, PDDoc doc, SXAtom subtype);
  CPDEnclosureImpl(const EnclosureNames& names, std::int32_t pageHint, PDAnnot handle);

 private:
  const EnclosureNames& names_;
};

/// The factory of an enclosure class: the file its path property names is
/// read first (Impl::LoadNewData), so that one that cannot be used makes
/// nothing.
template <typename Impl>
class CPDEnclosureImplFactory : public CPDAnnotImplFactoryFor<Impl> {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override {
    Impl::LoadNewData(doc, props);
    auto impl = std::make_unique<Impl>(doc, subtype);
    impl->ApplyNewProperties(props);
    return impl;
  }
};

}  // namespace vidadi
