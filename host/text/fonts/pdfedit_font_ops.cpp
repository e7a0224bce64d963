// Page-content font operations of PDFEditWrite and PDFEditRead.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/cid_font_writer.h"
#include "host/text/fonts/font_file_embedding.h"
#include "host/text/fonts/font_ops.h"
#include "host/text/fonts/page_content_font.h"
#include "host/text/fonts/simple_font_writer.h"
#include "host/text/fonts/standard_font_metrics.h"
#include "host/text/fonts/sys_font_catalog.h"
#include "pdfedit_write_table.h"

// What a PDECMap handle points to: the CMap's name and the character collection it serves, which
// CIDCreateFlags compares with the font's.
struct PDECMapRec {
  std::string name;
  std::string ordering;  // "Japan1" ...; empty for the identity maps
};

namespace verdant::fonts {

namespace {

// Where the installed CMap files live, one folder per character collection.
constexpr const char* kCMapFolder = "/usr/share/poppler/cMap";

// Handles given out by CMapByName and not yet released. Membership is tested by pointer value, so
// an unknown handle is refused without being read.
std::set<PDECMap>& LiveCMaps() {
  static std::set<PDECMap> cmaps;
  return cmaps;
}

// The collection folder that holds a CMap file of this name, or "".
std::string OrderingOfCMap(const std::string& name) {
  // With the error code passed in, a missing CMap folder yields an empty loop and so an empty
  // result instead of an exception.
  std::error_code error;
  for (const auto& folder : std::filesystem::directory_iterator(kCMapFolder, error)) {
    if (std::filesystem::exists(folder.path() / name, error)) {
      const std::string collection = folder.path().filename().string();
      const std::size_t dash = collection.find('-');
      // Drops the registry before the first dash: "Adobe-Japan1" gives "Japan1". A folder name
      // without a dash is returned whole.
      return dash == std::string::npos ? collection : collection.substr(dash + 1);
    }
  }
  return {};
}

// Null passes, since callers may leave the CMap out; only a non-null handle that is not live
// raises.
void CheckCMap(PDECMap cmap, const char* operation) {
  if (cmap != nullptr && !LiveCMaps().contains(cmap)) {
    RaiseError(kErrBadParameter, std::string(operation) + ": not a live CMap");
  }
}

// Finds the system font that supplies the metrics for an existing dictionary. An installed font
// with exactly the /BaseFont name is preferred, and the face standing in for a standard font is
// the second choice.
const PDSysFontRec& SourceOfDict(QPDFObjectHandle dict, const std::string& where) {
  QPDFObjectHandle baseFont = dict.getKey("/BaseFont");
  if (!baseFont.isName()) RaiseError(kErrBadParameter, where + " has no /BaseFont");
  const std::string name = NameText(baseFont);
  PDSysFont source = FindSysFontByPostScriptName(name);
  if (source == nullptr) source = StandardFontFace(name);
  if (source == nullptr) {
    RaiseError(kErrBadParameter, where + ": no system font is named " + name);
  }
  return *source;
}

}  // namespace

PDEFont CreateFontFromSysFont(PDSysFont font, std::uint32_t flags) {
  return GuardHostOp("PDFEditWrite.CreateFontFromSysFont", [&] {
    const PDSysFontRec& source = SysFontOf(font, "PDFEditWrite.CreateFontFromSysFont");
    if ((SysFontFlags(source) & kSysFontUnusable) != 0) {
      RaiseError(kErrBadParameter, "the font file " + source.file + " cannot be used");
    }
    // Refused before any record or scratch document exists, so nothing has to be undone. Without
    // the embed flag, a font that cannot be embedded is still accepted.
    if ((flags & kCreateFontEmbed) != 0 && !CanEmbedFontFile(source)) {
      RaiseError(kErrBadParameter, "the font " + source.postScriptName + " in " + source.file +
                                       " cannot be embedded");
    }
    PDEFont made = NewScratchFont(font, flags, false);
    // The handle is already registered and owns a scratch document. If building fails the caller
    // never receives it, so it is destroyed here before the error goes on.
    try {
      BuildSimpleFont(*made);
    } catch (...) {
      DestroyFont(made);
      throw;
    }
    return made;
  });
}

PDEFont CreateCIDFontFromSysFont(PDSysFont font, PDECMap cmap, SXAtom /*reserved*/,
                                 std::uint32_t flags) {
  return GuardHostOp("PDFEditWrite.CreateCIDFontFromSysFont", [&] {
    SysFontOf(font, "PDFEditWrite.CreateCIDFontFromSysFont");
    CheckCMap(cmap, "PDFEditWrite.CreateCIDFontFromSysFont");
    // The embed flag is added whatever the caller passed, in line with CIDCreateFlags, whose only
    // successful answer is that flag.
    PDEFont made = NewScratchFont(font, flags | kCreateFontEmbed, true);
    try {
      BuildCidFont(*made);
    } catch (...) {
      DestroyFont(made);
      throw;
    }
    return made;
  });
}

// Completes a created font once; further calls return without effect. The `flags` argument is not
// read, and the writers get the record, which holds the flags given at creation.
void FinishFont(PDEFont font, std::uint32_t /*flags*/) {
  GuardHostOp("PDFEditWrite.FinishFont", [&] {
    PDEFontRec& record = FontRecordOf(font, "PDFEditWrite.FinishFont");
    if (record.finished) return;
    if (record.cid) {
      FinishCidFont(record);
    } else {
      FinishSimpleFont(record);
    }
    // Set only after the writer returns, so a font whose finishing raised still counts as
    // unfinished.
    record.finished = true;
  });
}

PDEFont FontFromObject(ZilObj fontDict) {
  return GuardHostOp("PDFEditWrite.FontFromObject", [&] {
    if (!IsFontObject(fontDict)) {
      // Resolved only to describe the object in the error message.
      ObjectRef ref = ResolveObject(fontDict, "PDFEditWrite.FontFromObject");
      RaiseError(kErrBadParameter, DescribeObject(ref) + " is not a font dictionary");
    }
    return WrapFontDict(fontDict);
  });
}

std::uint32_t CIDCreateFlags(PDSysFont font, PDECMap cmap) {
  return GuardHostOp("PDFEditWrite.CIDCreateFlags", [&] {
    const PDSysFontRec& source = SysFontOf(font, "PDFEditWrite.CIDCreateFlags");
    CheckCMap(cmap, "PDFEditWrite.CIDCreateFlags");
    // A font tied to a collection needs a CMap of that same collection: for "Japan1", null, an
    // identity map (empty ordering) and a "Korea1" map all raise kErrCMapMissing. A font without a
    // collection skips this test.
    if (!source.collection.empty() && (cmap == nullptr || cmap->ordering != source.collection)) {
      RaiseError(kErrCMapMissing,
                 "no " + source.collection + " CMap for the font " + source.postScriptName);
    }
    if (!CanBecomeCidFont(source) || !CanEmbedFontFile(source)) {
      RaiseError(kErrBadParameter,
                 "the font " + source.postScriptName + " cannot become an embedded CID font");
    }
    return kCreateFontEmbed;
  });
}

PDECMap CMapByName(SXAtom name) {
  return GuardHostOp("PDFEditWrite.CMapByName", [&] {
    const std::string text = AtomText(name);
    // Identity maps belong to no collection, so they need no installed file and keep an empty
    // ordering. For other names an empty ordering means that no folder holds the file.
    const bool identity = text == "Identity-H" || text == "Identity-V";
    const std::string ordering = identity ? std::string() : OrderingOfCMap(text);
    if (!identity && ordering.empty()) {
      RaiseError(kErrCMapMissing, "no CMap named " + text + " is installed under " + kCMapFolder);
    }
    auto cmap = std::make_unique<PDECMapRec>(PDECMapRec{text, ordering});
    PDECMap handle = cmap.release();
    LiveCMaps().insert(handle);
    return handle;
  });
}

void ReleaseCMap(PDECMap cmap) {
  // Removing the handle from the set before deleting makes a second release of it a no-op, as is
  // releasing null.
  if (cmap == nullptr || LiveCMaps().erase(cmap) == 0) return;
  delete cmap;
}

// Rewrites the widths of a simple font in place for a new code table. `unicodes` must point to 256
// entries, because the array parameter is really a pointer and its length cannot be checked.
void SetFontCodeUnicodes(ZilObj fontDict, const std::uint16_t unicodes[256]) {
  GuardHostOp("PDFEditWrite.SetFontCodeUnicodes", [&] {
    // Resolved before the checks so that their error can describe the object. Composite fonts are
    // refused because a table of 256 one-byte codes does not fit them.
    ObjectRef ref = ResolveObject(fontDict, "PDFEditWrite.SetFontCodeUnicodes");
    if (unicodes == nullptr || !IsFontObject(fontDict) ||
        ref.object.getKey("/Subtype").isNameAndEquals("/Type0")) {
      RaiseError(kErrBadParameter, DescribeObject(ref) + " is not a simple font dictionary");
    }
    // Raises when no system font matches, before the dictionary has been touched.
    const PDSysFontRec& source = SourceOfDict(ref.object, DescribeObject(ref));
    std::array<std::uint16_t, 256> table{};
    std::copy(unicodes, unicodes + table.size(), table.begin());
    WriteSimpleWidths(ref.object, source, table);
    // Follows the write, so a failure in WriteSimpleWidths does not reach the change mark.
    ref.doc->MarkChanged(ref.object);
  });
}

ZilObj FontObject(PDEFont font) {
  return GuardHostOp("PDFEditRead.FontObject",
                     [&] { return FontRecordOf(font, "PDFEditRead.FontObject").dict; });
}

// Null or an already released handle is ignored by DestroyFont, unlike in FontObject, which raises
// for both.
void ReleaseFont(PDEFont font) {
  GuardHostOp("PDFEditRead.ReleaseFont", [&] { DestroyFont(font); });
}

}  // namespace verdant::fonts
