#pragma once
// Texts between host texts and toolkit items, list routines that treat
// pop-ups, list boxes and text-edit pop-ups alike, and the layout routine
// that fits a text into a static item and moves what lies below it.

#include <string>
#include <vector>

#include "ui/toolkit/zdm_handles.h"
#include "verd_annot_handler_record.h"
#include "verd_types.h"

namespace vidadi {

class CHostText;

/// Sets an item's (or entry's) text from a host text; null sets "".
void SetItemTextFromHostText(const IZDMItem& item, SXText text);
void SetEntryTextFromHostText(const IZDMEntry& entry, SXText text);
/// Replaces a host text's characters with the item's text.
void GetItemTextInto(const IZDMItem& item, SXText text);
CHostText NewHostTextFromItemText(const IZDMItem& item);

enum class ZDMListKind { kPopup = 1, kListBox = 2, kTextEditPopup = 3 };
/// A type name the toolkit does not list counts as a pop-up.
ZDMListKind GetZDMListKind(const IZDMItem& item);
/// Selects an entry; in a single-selection list every other selected entry
/// is deselected first. Deselecting only deselects.
bool SelectZDMEntry(const IZDMEntry& entry, bool select);
/// The current entry of a pop-up, the first selected entry of a list box.
IZDMEntry GetCurrentZDMEntry(const IZDMItem& item);
bool SelectZDMListEntry(const IZDMItem& item, std::int32_t index);
/// Makes the first entry of that text current and answers true; with no
/// such entry nothing changes and the answer is false. `index` (may be
/// null) gets the entry's index, or the entry count.
bool FindZDMListEntryByText(const IZDMItem& item, const std::u16string& text,
                            std::int32_t* index = nullptr);
/// A new entry at the end with the text, selected when asked.
IZDMEntry AddZDMListEntry(const IZDMItem& item, const std::u16string& text, bool select);
void AppendZDMSeparatorEntry(const IZDMItem& item);
/// A picture before an entry's text: an icon (the caller keeps it; null
/// shows none), or a black line `width` points wide, dashed when lengths
/// are given. Nothing happens without the host's icon suite.
void SetZDMEntryIcon(const IZDMEntry& entry, VerdIcon icon);
void SetZDMEntryLine(const IZDMEntry& entry, double width, const std::vector<double>& dashes);
void ClearZDMListItem(const IZDMItem& item);

/// Makes a static item as tall as its text needs at its width.
void FitZDMItemHeightToText(const IZDMItem& item, const std::u16string& text);
/// Puts a text into a static item: an empty text hides the item and pulls
/// up what lies below it, a longer one grows it and pushes them down (never
/// moving an edge of kZDMFixedEdge, nor group items, nor items numbered 0 or
/// less); the dialog grows or shrinks with them when `growDialog`. With
/// `allowShrink` false a shorter text moves nothing.
void LayoutZDMItemText(const IZDMItem& item, const std::u16string& text, bool allowShrink = true,
                       bool growDialog = true);

}  // namespace vidadi
