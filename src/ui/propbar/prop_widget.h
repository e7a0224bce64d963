#pragma once
// CPropWidget: one group of controls on a page of the properties toolbar.
//
// A widget shows the value that every selected comment shares for a few
// properties, or, with nothing selected, the default the current tool
// gives new comments; a change the user makes goes the same way back: into
// every selected comment as one undo step, or into the tool's defaults.
// The toolbar owns its widgets; they keep a copy of its selection, which
// it purges of destroyed comments (ForgetAnnot). Main thread only.

#include <initializer_list>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "string_ids.h"
#include "verd_types.h"
#include "verd_view_suites.h"

namespace vidadi {

class CPDAnnot;
class CVidadiPropsToolbar;
struct ColorValue;

using AnnotList = std::vector<CPDAnnot*>;

class CPropWidget {
 public:
  CPropWidget(VXDoc doc, SXAtom subtype) : subtype_(subtype), doc_(doc) {}
  virtual ~CPropWidget() = default;
  CPropWidget(const CPropWidget&) = delete;
  CPropWidget& operator=(const CPropWidget&) = delete;

  /// Makes the widget's views at the end of the page's table container.
  virtual void Build(CVidadiPropsToolbar& owner, VXView page) = 0;
  /// Shows the values anew; `editable` enables the views (some widgets
  /// ignore it).
  virtual void Update(bool editable) = 0;
  /// The property keys Update reads, for a page that reads once for all.
  virtual void AddWantedKeys(std::vector<SXAtom>& /*keys*/) const {}

  /// Stores the target and shows it. `common`, when given, holds the values
  /// the selection shares for every key the page's widgets want.
  void SetTarget(VXDoc doc, const AnnotList& selection, bool editable, CAgg* common);
  /// Drops a comment that is being destroyed from the widget's copy.
  void ForgetAnnot(CPDAnnot* annot);
  /// Drops the whole copy (the page is hidden, or its document closes).
  void ForgetSelection() { selection_.clear(); }

 protected:
  /// A dictionary holding an empty entry per key.
  static CAgg Wanted(std::initializer_list<SXAtom> keys);
  /// Fills the wanted keys from the selection (only the shared values) or,
  /// with nothing selected, from the current tool's defaults.
  void ReadValues(CAgg& props);
  /// Writes into every selected comment (one undo step), or the defaults.
  void WriteValues(CAgg& props);
  /// The subtype whose tool defaults the widget reads and writes.
  SXAtom DefaultsSubtype();
  /// The type of the active tool, or kNullAtom.
  static SXAtom ActiveToolName();

  SXAtom subtype_;
  VXDoc doc_;
  AnnotList selection_;

 private:
  CAgg* common_ = nullptr;  // during SetTarget only
};

/// The UTF-8 text of a string of the plug-in.
std::string UiText(StringId id);
VXStyleColor ToStyleColor(const ColorValue& color);
ColorValue FromStyleColor(const VXStyleColor& color);

}  // namespace vidadi
