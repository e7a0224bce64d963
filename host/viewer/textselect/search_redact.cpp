/*
 * Runs a search from question to marks: the dialog fills a text and option bits, SearchTexts
 * splits the text, and each occurrence becomes a range list of its own. All lists then go in one
 * call to the procedure found in the comments table, with a progress monitor around it. Errors
 * raised on the way pass through GuardHostOp.
 */
#include "host/viewer/textselect/search_redact.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string>

#include "comments_table.h"
#include "host/panels/list_progress.h"
#include "host/records/view_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/table_registry.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"
#include "host/viewer/textselect/document_text.h"
#include "host/viewer/textselect/search_redact_dialog.h"
#include "host/viewer/textselect/text_range_lists.h"
#include "host/viewer/textselect/text_search.h"

namespace verdant::textselect {

namespace {

constexpr const char* kOp = "VerdView.ShowSearchRedact";
/// The longest text the search asks for, with its terminator.
constexpr std::size_t kSearchTextRoom = 2048;
/// About this many progress steps however many occurrences there are.
constexpr std::int32_t kProgressSteps = 50;

template <typename Proc>
Proc* CommentsSelector(CommentsSelector selector) {
  // The table is looked up on each call, and a missing table, one of another kind or one too short
  // gives null, which the caller turns into an error.
  const auto* table = TableAs<VerdSelectorTable>(
      ImportTable(InternAtom(kCommentsTableName), kCommentsTableVersion));
  if (table == nullptr || table->header.kind != VerdTableKind::kSelectors ||
      selector > table->count)
    return nullptr;
  return CallbackAs<Proc>(table->selectors[selector]);
}

/// A host text that goes with its scope.
struct OwnedText {
  SXText text;
  ~OwnedText() { host_texts::DestroyText(text); }
};

/// The monitor begun for the marking and ended however it ends.
class MonitorRun {
 public:
  // Keeps a reference, so the progress record must outlive this object. The monitor and each of
  // its callbacks may be null.
  MonitorRun(const CommentsSearchProgress& progress, std::int32_t duration) : progress_(progress) {
    const VerdProgressMonitor* m = progress_.monitor;
    if (m == nullptr) return;
    if (m->BeginOperation) m->BeginOperation(progress_.monitorData);
    if (m->SetDuration) m->SetDuration(duration, progress_.monitorData);
  }
  ~MonitorRun() {
    if (const VerdProgressMonitor* m = progress_.monitor; m && m->EndOperation)
      m->EndOperation(progress_.monitorData);
  }
  MonitorRun(const MonitorRun&) = delete;
  MonitorRun& operator=(const MonitorRun&) = delete;

 private:
  const CommentsSearchProgress& progress_;
};

}  // namespace

// A phrase keeps its spaces as typed, while blank text gives no texts at all. With eachWord, "tax
// id tax" gives "tax" and "id"; the comparison is exact, so "Tax" and "tax" stay two entries.
std::vector<QString> SearchTexts(const QString& text, bool eachWord) {
  std::vector<QString> texts;
  if (!eachWord) {
    if (!text.trimmed().isEmpty()) texts.push_back(text);
    return texts;
  }
  for (const QString& word :
       text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    if (std::find(texts.begin(), texts.end(), word) == texts.end()) texts.push_back(word);
  return texts;
}

void ShowSearchRedact(VXDoc doc) {
  GuardHostOp(kOp, [&] {
    // Looked up before the dialog opens, so nobody fills it in for nothing.
    auto* mark = CommentsSelector<std::remove_pointer_t<CommentsMarkSearchResultsProc>>(
        kCommentsMarkSearchResultsForRedaction);
    if (mark == nullptr)
      RaiseError(kErrGeneral, std::string(kOp) + ": no plug-in marks search results for redaction");
    std::array<char, kSearchTextRoom> asked{};
    std::uint32_t options = 0;
    if (!AskSearchRedact(doc, asked.data(), asked.size(), &options)) return;

    const PDDoc pdDoc = view_ops::PDDocOfDoc(doc);
    // Gives TextToSearch a place for a DocumentText that lives as long as this call; the range
    // lists are built from the text it returns.
    std::unique_ptr<DocumentText> own;
    DocumentText& text = TextToSearch(pdDoc, own);
    // The each-word bit is left out because SearchTexts has already dealt with it.
    const std::uint32_t findOptions =
        options & (kVerdTextSearchWholeWords | kVerdTextSearchMatchCase);
    std::vector<OwnedRangeList> found;
    for (const QString& wanted :
         SearchTexts(QString::fromUtf8(asked.data()), (options & kVerdTextSearchEachWord) != 0))
      ForEachOccurrence(text, wanted, findOptions, [&](int page, int from, int to) {
        found.emplace_back(NewRangeList(text, {{page, from, to}}));
      });
    // Every occurrence is handed over, marked already or not: asking
    // (kCommentsAreRangesRedactionMarked) counts one that a mark only
    // touches as marked, and a part of a hit left unmarked would stay.
    std::vector<PDTextRangeList> lists;
    // These are borrowed pointers: found keeps ownership and must stay alive until mark returns.
    for (const OwnedRangeList& list : found) lists.push_back(list.get());
    if (lists.empty()) return;

    const auto count = static_cast<std::int32_t>(lists.size());
    // With 1234 occurrences the step is 24 and the duration 1234 / 24 = 51; with 30 the division
    // gives 0, so the step is raised to 1 and the duration is 30.
    const std::int32_t step = std::max(1, count / kProgressSteps);
    CommentsSearchProgress progress{.size = sizeof(CommentsSearchProgress)};
    progress.monitor = list_progress::GetProgressMonitor(&progress.monitorData);
    const OwnedText progressText{
        NewTextObject(QStringLiteral("Marking occurrence %1 of %2 for redaction")
                          .arg(QString::fromUtf8(kCommentsProgressCountField))
                          .arg(count)
                          .toStdU16String())};
    // Declared last, so the operation ends before the progress text and the lists are destroyed,
    // also when mark raises.
    const MonitorRun run(progress, count / step);
    mark(doc, lists.data(), count, &progress, progressText.text, nullptr, step, 0);
  });
}

}  // namespace verdant::textselect
