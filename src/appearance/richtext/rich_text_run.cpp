/*
 * Keeps one run of rich text: a span's attributes together with its text, its place in the whole
 * text and its font. The attribute dictionary is the source, while text_ and end_ are derived from
 * it and must be refreshed after each edit. Text edits therefore all pass through SetText and
 * TextChanged, which also drop cached layout and set the change marker. Line ends are kept in the
 * same dictionary, relative to the run's start.
 */
#include "appearance/richtext/rich_text_run.h"

#include <algorithm>

#include "appearance/richtext/rich_text_keys.h"
#include "appearance/richtext/run_attributes.h"
#include "appearance/richtext/span_text.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

bool IsNull(ZilObj object) { return object.word0 == 0 && object.word1 == 0; }

// Missing and empty entries both count as absent and give 0, so callers need `present` to tell
// them from a stored 0. The conversion works on a copy and leaves the attributes alone.
std::int32_t IntEntry(const CAgg& attributes, CachedAtom& key, bool* present) {
  const CAgg* entry = FindEntry(attributes, key.Get());
  *present = entry && entry->GetKind() != kAggEmpty;
  if (!*present) return 0;
  CAgg copy = *entry;
  return copy.AsInt();
}

}  // namespace

RichTextRun::RichTextRun(const CAgg& attributes, std::int32_t start, ZilObj resources)
    : start_(start), resources_(resources), attributes_(attributes) {
  if (attributes_.GetKind() != kAggAtomDict) attributes_.AsAtomDict();
  text_ = SpanText(attributes_);
  // Writes the text back in the form SpanText reads, but only if the span had a text entry; a span
  // without one does not gain it.
  if (FindEntry(attributes_, RichTextKeys::text.Get())) SetSpanText(attributes_, text_);
  end_ = start_ + static_cast<std::int32_t>(text_.size());
  ResolveFont();
}

RichTextRun::RichTextRun(const RichTextRun& style, std::int32_t start, std::u16string_view text)
    : start_(start), resources_(style.resources_), attributes_(style.attributes_) {
  // Slot 0 is left at its initial value because it depends on the text; TextChanged resets that
  // same slot. The other slots are carried over with the style.
  std::copy(style.layoutCache_.begin() + 1, style.layoutCache_.end(), layoutCache_.begin() + 1);
  SetSpanText(attributes_, text);
  text_ = text;
  end_ = start_ + static_cast<std::int32_t>(text_.size());
  ResolveFont();
}

// Leaves cache_ out, so a copy starts without it. The font is copied as already resolved, with no
// new lookup.
RichTextRun::RichTextRun(const RichTextRun& source)
    : start_(source.start_),
      end_(source.end_),
      fontObject_(source.fontObject_),
      resources_(source.resources_),
      text_(source.text_),
      attributes_(source.attributes_),
      layoutCache_(source.layoutCache_) {}

RichTextRun& RichTextRun::operator=(const RichTextRun& source) {
  if (this == &source) return *this;
  start_ = source.start_;
  end_ = source.end_;
  fontObject_ = source.fontObject_;
  resources_ = source.resources_;
  text_ = source.text_;
  attributes_ = source.attributes_;
  layoutCache_ = source.layoutCache_;
  // The old cache belonged to the replaced content and must not survive the assignment.
  cache_.reset();
  return *this;
}

void RichTextRun::MoveTo(std::int32_t start) {
  // Worked out before start_ changes, so the length is taken from the run's old, consistent state.
  end_ = start + length();
  start_ = start;
}

SXAtom RichTextRun::GetTextFont() const {
  const CAgg* entry = FindEntry(attributes_, RichTextKeys::textFont.Get());
  if (!entry || entry->GetKind() == kAggEmpty) return kNullAtom;
  CAgg copy = *entry;
  return copy.AsAtom();
}

bool RichTextRun::IsChanged() const {
  const CAgg* entry = FindEntry(attributes_, RichTextKeys::changeMarker.Get());
  if (!entry || entry->GetKind() == kAggEmpty) return false;
  CAgg copy = *entry;
  return copy.AsBool();
}

void RichTextRun::ResolveFont() {
  // Cleared first, so each early return and each host error leaves the run without a font rather
  // than with an old one.
  fontObject_ = ZilObj{};
  const SXAtom name = GetTextFont();
  if (name == kNullAtom || IsNull(resources_)) return;
  // A damaged resource dictionary only leaves the run without a font.
  Guarded(false, WarnOnError("read the rich text's font", ""), [&] {
    const ZilTable& zil = *gHost.zil.table;
    if (zil.ObjectType(resources_) != kZilDict) return false;
    const ZilObj fonts = zil.DictGet(resources_, pdf_names::gFont.Get());
    if (zil.ObjectType(fonts) != kZilDict) return false;
    const ZilObj font = zil.DictGet(fonts, name);
    if (zil.ObjectType(font) == kZilDict) fontObject_ = font;
    return true;
  });
}

void RichTextRun::TextChanged() {
  // Read back from the attributes rather than from the caller's argument, so text_ and end_ match
  // what is stored. Later runs are not moved here; their positions are the caller's concern.
  text_ = SpanText(attributes_);
  end_ = start_ + static_cast<std::int32_t>(text_.size());
  layoutCache_[0] = -1;
  cache_.reset();
  MarkChanged();
}

void RichTextRun::SetText(std::u16string_view text) {
  SetSpanText(attributes_, text);
  TextChanged();
}

void RichTextRun::AppendText(std::u16string_view text) {
  std::u16string joined = text_;
  joined += text;
  SetText(joined);
}

void RichTextRun::ReplaceText(std::u16string_view text, std::int32_t from, std::int32_t to) {
  const auto size = static_cast<std::int32_t>(text_.size());
  // With 5 characters, from 7 and to 2 become 5 and 5, so the text is appended. A reversed range
  // turns into an insertion at `from`.
  from = std::clamp(from, 0, size);
  to = std::clamp(to, from, size);
  std::u16string replaced = text_;
  replaced.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), text);
  SetText(replaced);
}

// This run keeps the head and the tail is returned. A run at 10 with "abcdef", split at 2, keeps
// "ab" from 10 to 12, and the tail holds "cdef" from 12 to 16.
RichTextRun RichTextRun::SplitAt(std::int32_t offset) {
  offset = std::clamp(offset, 0, length());
  // Copied before anything is cut, so the tail still has the full text and the paragraph end,
  // which the head gives up below.
  RichTextRun tail(*this);
  ReplaceText(u"", offset, length());
  attributes_.RemoveEntryByAtom(RichTextKeys::endParagraph.Get());
  // Must follow the cut above, since only then is end_ the place where the tail begins.
  tail.MoveTo(end_);
  tail.ReplaceText(u"", 0, offset);
  SetLineEnd(0, 0, 0);
  return tail;
}

void RichTextRun::MarkChanged() {
  attributes_.EntryByAtom(RichTextKeys::changeMarker.Get()) = CAgg(true);
}

void RichTextRun::ClearChanged() {
  attributes_.RemoveEntryByAtom(RichTextKeys::changeMarker.Get());
}

// A flag of 0 removes all three entries together, because GetLineEnd needs the full set.
void RichTextRun::SetLineEnd(std::int32_t flag, std::int32_t line, std::int32_t position) {
  if (flag == 0) {
    attributes_.RemoveEntryByAtom(RichTextKeys::endLine.Get());
    attributes_.RemoveEntryByAtom(RichTextKeys::endLineNum.Get());
    attributes_.RemoveEntryByAtom(RichTextKeys::endLineIndex.Get());
    return;
  }
  attributes_.EntryByAtom(RichTextKeys::endLine.Get()) = CAgg(flag);
  attributes_.EntryByAtom(RichTextKeys::endLineNum.Get()) = CAgg(line);
  // Kept relative to the start, so MoveTo needs no change here. In a run at 10, position 14 is
  // stored as 4.
  attributes_.EntryByAtom(RichTextKeys::endLineIndex.Get()) = CAgg(position - start_);
}

// Answers the flag only for the exact position stored. `line` is filled whenever all three entries
// exist, even if the position does not match, and is left untouched otherwise.
std::int32_t RichTextRun::GetLineEnd(std::int32_t position, std::int32_t* line) const {
  bool hasFlag = false, hasLine = false, hasIndex = false;
  const std::int32_t flag = IntEntry(attributes_, RichTextKeys::endLine, &hasFlag);
  const std::int32_t number = IntEntry(attributes_, RichTextKeys::endLineNum, &hasLine);
  const std::int32_t index = IntEntry(attributes_, RichTextKeys::endLineIndex, &hasIndex);
  if (!hasFlag || !hasLine || !hasIndex) return 0;
  if (line) *line = number;
  return position - start_ == index ? flag : 0;
}

// Renumbers an existing line end only; without one it changes nothing and answers false.
bool RichTextRun::SetLineNumber(std::int32_t line) {
  if (!FindEntry(attributes_, RichTextKeys::endLine.Get())) return false;
  attributes_.EntryByAtom(RichTextKeys::endLineNum.Get()) = CAgg(line);
  return true;
}

}  // namespace vidadi
