#include "handlers/context/annot_descriptions.h"

#include <string>

#include "core/agg/agg_containers.h"
#include "core/dates/date_text.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "handlers/context/comment_threads.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "model/states/state_replies.h"

namespace vidadi {

namespace {

constexpr double kTitleTextSize = 8.0;
constexpr const char* kJoin = " - ";
constexpr const char* kRepliesPlaceholder = "{nReplies}";
constexpr const char* kIndexPlaceholder = "{reply_index}";
constexpr const char* kCountPlaceholder = "{reply_count}";

// The review states a title tells, in this order; the first set wins.
CachedAtom gShownStates[] = {CachedAtom("Accepted"), CachedAtom("Rejected"),
                             CachedAtom("Cancelled"), CachedAtom("Completed")};

std::u16string UnitsOf(const CHostText& text) {
  CHostText copy(text);
  std::size_t count = 0;
  const char* bytes =
      copy.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
  if (bytes == nullptr) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(bytes), count / sizeof(char16_t));
}

CHostText TextOfUnits(const std::u16string& units) {
  return CHostText(units.data(), units.size() * sizeof(char16_t), kUnicodeUTF16Native);
}

/// The author, cut to the limit without splitting a character.
CHostText TitleAuthor(CPDAnnot& annot) {
  CHostText author;
  annot.GetTextProperty(property_names::gAuthor.Get(), author);
  std::u16string units = UnitsOf(author);
  if (units.size() <= static_cast<std::size_t>(kTooltipAuthorLimit)) return author;
  std::size_t cut = kTooltipAuthorLimit;
  if (units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;  // a high surrogate
  units.resize(cut);
  CHostText shortened = TextOfUnits(units);
  shortened.Append(CHostText(IDS_ANNOT_NOTE_CONTENTS_TOO_LONG_TOOLTIP));
  return shortened;
}

void Join(CHostText& text, const CHostText& part) {
  if (part.IsEmpty()) return;
  if (!text.IsEmpty()) text.AppendCString(kJoin);
  text.Append(part);
}

/// "Review status – Accepted" for the first of the shown states the current
/// user set; empty when none.
CHostText StatusText(CPDAnnot& annot) {
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  StateModel* review =
      collab != nullptr ? collab->FindStateModel(pdf_names::gReview.Get()) : nullptr;
  if (review == nullptr) return {};
  for (CachedAtom& state : gShownStates) {
    if (!AnnotHasStateByCurrentUser(*review, annot.GetAnnotHandle(), state.Get())) continue;
    CHostText status(review->uiName());
    for (StringId part : {IDS_TOOLTIP_SPACE, IDS_TOOLTIP_STATE_HEADER, IDS_TOOLTIP_SPACE,
                          IDS_TOOLTIP_SEPARATOR, IDS_TOOLTIP_SPACE})
      status.Append(CHostText(part));
    CHostText name = review->GetCAggStringAt(state.Get());
    name.EnsureText();
    gHost.verdViewUI->PrepareDisplayText(name.get());
    status.Append(name);
    return status;
  }
  return {};
}

CHostText RepliesText(CPDAnnot& annot) {
  const ThreadPosition position = ThreadPositionOf(annot.GetAnnotHandle());
  if (position.count < 2) return {};
  CHostText replies(position.count == 2 ? IDS_TOOLTIP_REPLY_COUNT : IDS_TOOLTIP_REPLY_PLURAL_COUNT);
  CHostText number;
  number.SetFromNumber(position.count - 1);
  replies.ReplacePlaceholder(kRepliesPlaceholder, number);
  return replies;
}

void AppendDelimited(CHostText& text, const CHostText& part) {
  if (!text.IsEmpty()) text.Append(CHostText(IDS_ACCESS_DELIMITER));
  text.Append(part);
}

}  // namespace

CHostText TooltipTitleText(CPDAnnot& annot) {
  CHostText title;
  title.EnsureText();
  Join(title, TitleAuthor(annot));
  Join(title, StatusText(annot));
  Join(title, RepliesText(annot));
  return title;
}

bool BuildTooltipTitle(CPDAnnot& annot, CAgg& title) {
  CAgg span;
  span.AsAtomDict();
  span.EntryByAtom(property_names::gText.Get()) = CAgg(TooltipTitleText(annot));
  span.EntryByAtom(property_names::gTextSize.Get()) = CAgg(kTitleTextSize);
  CAgg paragraph;
  paragraph.AsArray().PushBack(std::move(span));
  CAggArray& paragraphs = title.AsArray();
  CAggArray rest = std::move(paragraphs);
  paragraphs.PushBack(std::move(paragraph));
  for (std::size_t i = 0; i < rest.size(); ++i) paragraphs.PushBack(std::move(rest[i]));
  return true;
}

bool AppendTypeAndContentsText(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, CHostText& text) {
  CHostText type;
  handler.GetTypeText(annot, type);
  text.Append(type);
  CHostText contents;
  annot.GetTextProperty(property_names::gContents.Get(), contents);
  if (!contents.IsEmpty()) {
    text.Append(CHostText(IDS_ACCESS_DELIMITER));
    text.Append(contents);
  }
  return true;
}

bool AppendVidadIummaryText(CPDAnnot& annot, CHostText& text) {
  text.Normalize();
  const ThreadPosition position = ThreadPositionOf(annot.GetAnnotHandle());
  if (position.count > 1) {
    CHostText info(IDS_ACCESS_REPLY_INFO);
    CHostText index, count;
    index.SetFromNumber(position.index + 1);
    count.SetFromNumber(position.count);
    info.ReplacePlaceholder(kIndexPlaceholder, index);
    info.ReplacePlaceholder(kCountPlaceholder, count);
    text.Append(info);
  }
  CHostText author;
  annot.GetTextProperty(property_names::gAuthor.Get(), author);
  if (!author.IsEmpty()) AppendDelimited(text, author);
  CAgg modified;
  annot.GetProperty(property_names::gModDate.Get(), modified);
  if (modified.GetKind() == kAggDate) {
    CHostText date;
    date.EnsureText();
    FormatDateTimeToHostText(modified.AsDateTime(), DateStyle::kViewerLocal, date.get());
    if (!date.IsEmpty()) AppendDelimited(text, date);
  }
  if (!text.IsEmpty()) text.Append(CHostText(IDS_ACCESS_DELIMITER));
  CHostText contents;
  annot.GetTextProperty(property_names::gContents.Get(), contents);
  text.Append(contents.IsEmpty() ? CHostText(IDS_ACCESS_CONTENTS_EMPTY) : contents);
  return true;
}

}  // namespace vidadi
