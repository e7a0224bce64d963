/*
 * Runs the Summarize command for the host: it keeps the command's parameters, describes them,
 * shows the dialog and calls the script method that makes the summary. The handler table at the
 * end connects these callbacks. Init fills gDefaults, and the later callbacks complete the
 * command's "Params" cabinet from it, so that partly filled parameters still work. RunSummarize
 * needs a stored "Params" cabinet, which Prepare, SetParams or a dialog closed with OK puts there.
 * "ParamsDesc" holds a description of the parameters and is dropped when SetParams or the dialog
 * changes them.
 */
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "features/summary/summarize_dialog.h"
#include "features/summary/summary_commands.h"
#include "features/summary/summary_params.h"
#include "ui/alerts/alert_builder.h"

namespace vidadi {

namespace {

// RunSummarize fills its arguments by position, so the count, the size of StValues and the indices
// used there must change together.
constexpr const char* kScriptMethod = "ANsummarize";
constexpr std::int32_t kArgumentCount = 19;
// The share of the report's text size at each font size; large is the
// script's own size.
constexpr double kSmallScale = 0.5625;
// Used for font size 2; size 1 takes the small scale, and size 3 passes no scale at all.
constexpr double kMediumScale = 0.75;
// What the script is told to include when every comment counts.
constexpr std::int32_t kAllComments = 7;

// Shared by the callbacks in this namespace: filled by InitSummarize, emptied by TermSummarize and
// otherwise only read.
SummaryParams gDefaults;

const QSHFTTable& QS() { return *gHost.qshft.table; }

bool InitSummarize(const VerdCommandHandler*) {
  return Guarded(false, WarnOnError("set up the Summarize command", ""), [] {
    gDefaults = SummaryParams::Defaults();
    return true;
  });
}

void TermSummarize(const VerdCommandHandler*) { gDefaults = SummaryParams{}; }

void CompleteParams(VerdCommand command, bool forPrinting) {
  const SummaryParams params = gDefaults.CompletedFrom(command_parts::Params(command));
  const SXCabinet completed = gHost.sxExtra->NewCabinet();
  SummaryParams written = params;
  // PrepareSummarize passes false here, so a prepared command is stored with printing off,
  // whatever its parameters held before.
  if (!forPrinting) written.print = false;
  written.WriteTo(completed);
  gHost.verdView->SetObjectCabinet(command, "Params", completed);
}

void SetParams(VerdCommand command, SXCabinet given) {
  // A command callback must not raise into the viewer; the parameters stay as they were.
  Guarded(false, WarnOnError("set the parameters of Summarize", ""), [&] {
    // The given cabinet is only read; the command gets a new one with the missing values filled
    // in.
    const SXCabinet params = gHost.sxExtra->NewCabinet();
    gDefaults.CompletedFrom(given).WriteTo(params);
    gHost.verdView->SetObjectCabinet(command, "Params", params);
    // Dropping the stored explanation makes Describe build it again from the new parameters.
    gHost.verdView->SetObjectCabinet(command, "ParamsDesc", nullptr);
    return true;
  });
}

void GetParams(VerdCommand command, SXCabinet into) {
  // A command callback must not raise into the viewer; the parameters stay as they were.
  Guarded(false, WarnOnError("read the parameters of Summarize", ""), [&] {
    const SXCabinet stored = command_parts::Params(command);
    // With these keys removed first, whatever stands under them afterwards comes from WriteTo and
    // not from the caller's earlier values. Other keys of the caller's cabinet are not touched
    // here.
    for (const char* key : {"SortBy",
                            "OutputPath",
                            "SaveInOriginalDir",
                            "Print",
                            "UseSeqNum",
                            "TwoUp",
                            "Scale",
                            "NoDoc",
                            "IncludeAll",
                            "IncludeEmptyPages",
                            "FontSize",
                            "StartPage",
                            "EndPage",
                            "AssocColor:0",
                            "AssocColor:1",
                            "AssocColor:2",
                            "AssocColor:3",
                            "AssocOpacity",
                            "PaperWidth",
                            "PaperHeight"})
      gHost.sxExtra->CabinetRemove(into, key);
    gDefaults.CompletedFrom(stored).WriteTo(into);
    return true;
  });
}

// The codes are the ones the dialog offers: 1, 3, 4 and 5. Others, 2 for example, are named as the
// internal order.
StringId SortName(std::int32_t sortBy) {
  switch (sortBy) {
    case 1:
      return IDS_SORT_PAGE;
    case 3:
      return IDS_SORT_AUTHOR;
    case 4:
      return IDS_SORT_DATE;
    case 5:
      return IDS_SORT_TYPE;
    default:
      return IDS_SORT_INTERNAL;
  }
}

/// "%s" of a localized template replaced by a text.
CHostText Formatted(StringId templateId, const CHostText& value) {
  CHostText text(templateId);
  text.ReplacePlaceholder("%s", value);
  return text;
}

SXCabinet BuildExplanation(const SummaryParams& p) {
  const SXCabinet desc = gHost.sxExtra->NewCabinet();
  const SXExtraTable& x = *gHost.sxExtra.table;
  // The cabinet gets a duplicate because the temporary text is destroyed at the end of this
  // statement.
  x.CabinetPutText(
      desc, "1",
      gHost.sxExtra->DuplicateText(Formatted(IDS_SORT_FWD, CHostText(SortName(p.sortBy))).get()));
  CHostText destination;
  // Printing outranks a folder. An empty output path counts as the document's own folder, by the
  // same rule with which RunSummarize chooses the folder.
  if (p.print)
    destination = CHostText(IDS_SUMMARY_DEST_PRINTER);
  else if (p.saveInOriginalDir || p.outputPath.empty())
    destination = Formatted(IDS_SUMMARY_DEST_FOLDER_PARAM_DESC, CHostText(IDS_SUMMARY_DEST_SAME));
  else
    destination = Formatted(IDS_SUMMARY_DEST_FOLDER_PARAM_DESC,
                            CHostText(p.outputPath.c_str(), HostTextForm::kUnicode, kUnicodeUTF8));
  x.CabinetPutText(desc, "2", gHost.sxExtra->DuplicateText(destination.get()));
  command_parts::PutText(desc, "3",
                         p.scale == 1  ? IDS_SUMMARY_FONTSIZE_NORMAL
                         : p.scale > 1 ? IDS_SUMMARY_FONTSIZE_LARGE
                                       : IDS_SUMMARY_FONTSIZE_SMALL);
  if (!p.noDoc) {
    command_parts::PutText(desc, "4",
                           p.useSeqNum ? IDS_SUMMARY_USE_SEQ_NUM : IDS_SUMMARY_DRAW_LINES);
    command_parts::PutText(desc, "5", p.twoUp ? IDS_SUMMARY_TWO_UP : IDS_SUMMARY_SEP_PAGES);
  }
  return desc;
}

void Describe(VerdCommand command, SXCabinet query) {
  // A command callback must not raise; the query stays as far as it was filled.
  Guarded(false, WarnOnError("describe Summarize", ""), [&] {
    const SXExtraTable& x = *gHost.sxExtra.table;
    // An empty query asks for everything. This must be read before the entries below are added,
    // since afterwards the count is no longer 0.
    const bool all = x.CabinetCount(query) == 0;
    x.CabinetPutBool(query, "CanBatch", true);
    x.CabinetPutBool(query, "CanShowDialog", true);
    x.CabinetPutBool(query, "CanDescribeParams", true);
    command_parts::PutText(query, "GroupTitle", IDS_SUMMCOMMAND_TITLE);
    if (all || command_parts::Wanted(query, "GenericTitle"))
      command_parts::PutText(query, "GenericTitle", IDS_TITLE_SUMMBATCH);
    if (all || command_parts::Wanted(query, "Title"))
      command_parts::PutText(query, "Title", IDS_TITLE_SUMMBATCH);
    if (all || command_parts::Wanted(query, "ParamsDesc")) {
      // The command keeps its explanation until its parameters change.
      if (gHost.verdView->GetObjectCabinet(command, "ParamsDesc") == nullptr) {
        gHost.verdView->SetObjectCabinet(
            command, "ParamsDesc",
            BuildExplanation(gDefaults.CompletedFrom(command_parts::Params(command))));
      }
      // The query receives a cabinet built for it, separate from the one the command keeps.
      gHost.sxExtra->CabinetPutCabinet(
          query, "ParamsDesc",
          BuildExplanation(gDefaults.CompletedFrom(command_parts::Params(command))));
    }
    return true;
  });
}

/// The summary permission: copying and printing allowed, and where copying
/// is refused, copying for accessibility allowed.
bool MaySummarize(PDDoc doc) {
  const PDModelTable& pd = *gHost.pdModel.table;
  if (pd.CheckDocPermission(doc, kPDPermAnnots, kPDPermSummarize, 0) != kPDPermGranted)
    return false;
  // Printing must be allowed even when the summary goes to a file, since the output is not looked
  // at here.
  if (pd.CheckDocPermission(doc, kPDPermDocument, kPDPermPrint, 0) != kPDPermGranted) return false;
  return pd.CheckDocPermission(doc, kPDPermDocument, kPDPermCopy, 0) == kPDPermGranted ||
         pd.CheckDocPermission(doc, kPDPermDocument, kPDPermAccessibleCopy, 0) == kPDPermGranted;
}

/// The document file's absolute path, or "" when it has none.
std::string DocumentPath(PDDoc doc) {
  const SXFile file = gHost.pdModel->FileOfDoc(doc);
  if (file == nullptr) return {};
  const SXPath path = gHost.support->OpenFilePath(file);
  if (path == nullptr) return {};
  const SXFileSys fileSys = gHost.support->PosixFileSystem();
  char* text = gHost.support->PathToCString(fileSys, path);
  // The characters are copied before Free takes the buffer away. A document without a file or path
  // has already left with "", which RunSummarize takes as having no place to save beside.
  std::string answer = text == nullptr ? "" : text;
  gHost.support->Free(text);
  gHost.support->ReleasePath(fileSys, path);
  return answer;
}

/// Names the file a summary went to: it is written beside the document,
/// which may be a folder the user never looks in.
void TellWhereSaved(const std::string& path) {
  CHostText message(IDS_SUMMARY_SAVED_AS);
  message.ReplacePlaceholder("%s", CHostText(path.c_str(), HostTextForm::kUnicode, kUnicodeUTF8));
  // release hands the message over and kTaken tells the alert so; the message must not be used
  // after this call.
  AlertNote(nullptr, message.release(), nullptr, kVerdAlertNote, AlertOption::kNone,
            AlertText::kTaken);
}

// Owns one script value for each argument of the call and releases them all when it goes out of
// scope, also when a host error leaves RunSummarize early. Arguments that are never set stay as
// NewValue made them. Copying is forbidden because two owners would release the same values twice.
class StValues {
 public:
  explicit StValues(QSHFTContext engine) {
    for (QSHFTValue& value : values_) value = QS().NewValue(engine);
  }
  ~StValues() {
    for (QSHFTValue value : values_) QS().ReleaseValue(value);
  }
  StValues(const StValues&) = delete;
  StValues& operator=(const StValues&) = delete;
  QSHFTValue operator[](std::size_t i) const { return values_[i]; }
  const QSHFTValue* data() const { return values_.data(); }

 private:
  std::array<QSHFTValue, kArgumentCount> values_{};
};

// Checks the document, turns the parameters into a positional argument list and calls the script
// method on the document's script object. A missing cabinet, a missing document or a refused
// permission answers "not run" before the busy state is set.
VerdCommandStatus RunSummarize(VerdCommand command) {
  return Guarded(
      kVerdCommandNotRun,
      [command](std::int32_t code) {
        command_parts::RunFailed(command, "summarize the comments", code);
      },
      [&] {
        const SXCabinet stored = gHost.verdView->GetObjectCabinet(command, "Params");
        const PDDoc doc = gHost.verdView->CommandDocument(command);
        if (stored == nullptr || doc == nullptr || !MaySummarize(doc)) return kVerdCommandNotRun;
        const SummaryParams p = gDefaults.CompletedFrom(stored);
        gHost.verdView->SetBusy(true);
        // The destructor ends the busy state on every way out of the lambda, errors included.
        struct Idle {
          ~Idle() { gHost.verdView->SetBusy(false); }
        } idle;

        const std::string documentPath = DocumentPath(doc);
        // For "/docs/plan.pdf" the last slash is at 5, so the file name is "plan.pdf" and the
        // folder "/docs"; the summary's own name then comes from SummaryFileName.
        const std::size_t slash = documentPath.rfind('/');
        const std::string fileName =
            slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
        std::string output;
        // No path is made when the host handles the output itself or the document has no file.
        // Then arguments 4 and 5 stay unset, and no alert names a saved file.
        if (!gHost.verdView->CommandOutputHandled(command) && !documentPath.empty()) {
          const std::string folder = p.saveInOriginalDir || p.outputPath.empty()
                                         ? documentPath.substr(0, slash)
                                         : p.outputPath;
          if (!folder.empty()) output = folder + "/" + SummaryFileName(fileName);
        }

        const QSHFTContext engine = QS().GetAppEngine();
        const StValues v(engine);
        QS().SetValueObject(v[0], QS().DocScriptObject(doc));
        QS().SetValueString(v[1], fileName.c_str());
        QS().SetValueInt(v[2], p.sortBy);
        QS().SetValueBool(v[3], false);
        if (!output.empty()) {
          QS().SetValueString(v[4], output.c_str());
          QS().SetValueString(v[5], "DefaultFS");
        }
        // Flags are passed only when they are on; otherwise the argument stays unset.
        if (p.print) QS().SetValueBool(v[6], true);
        if (p.twoUp) QS().SetValueBool(v[7], true);
        if (p.useSeqNum) QS().SetValueBool(v[8], true);
        // Size 3 is the script's own size, so its scale is left unset; 1 passes 0.5625 and any
        // other value 0.75.
        if (p.fontSize != 3)
          QS().SetValueNumber(v[9], p.fontSize == 1 ? kSmallScale : kMediumScale);
        if (p.noDoc) QS().SetValueBool(v[10], true);
        if (p.includeAll) QS().SetValueInt(v[11], kAllComments);
        QS().SetValueNumber(v[12], p.paperWidth);
        QS().SetValueNumber(v[13], p.paperHeight);
        QS().SetValueBool(v[14], p.includeEmptyPages);
        // Pages count from 0, and an end page of -1 stands for the last page, as the dialog writes
        // it.
        QS().SetValueInt(v[15], p.startPage);
        QS().SetValueInt(v[16], p.endPage);
        char color[96];
        // The colour goes over as a script array, for which red gives ["RGB",1,0,0]. %g writes at
        // most 13 characters for a number, so three of them and the 10 fixed ones stay well within
        // the 96.
        std::snprintf(color, sizeof color, "[\"RGB\",%g,%g,%g]", p.assocColor[0], p.assocColor[1],
                      p.assocColor[2]);
        QSHFTValue parsed = QS().NewValue(engine);
        const std::string expression = std::string("(") + color + ")";
        // The expression is evaluated to get an array object. When that fails, argument 17 stays
        // unset and the run goes on without a colour.
        if (QS().RunScript(engine, expression.c_str(), "AssocColor", 1, nullptr, nullptr, parsed))
          QS().SetValueObject(v[17], QS().ValueAsObject(parsed));
        QS().ReleaseValue(parsed);
        QS().SetValueNumber(v[18], p.assocOpacity);

        // The argument list is made from the values in v, which lives until the lambda ends and so
        // outlasts the call.
        const QSHFTObject args = QS().NewArgumentList(engine, v.data(), kArgumentCount);
        const QSHFTValue result = QS().NewValue(engine);
        const bool ran = QS().CallMethod(QS().DocScriptObject(doc), kScriptMethod, args, result);
        QS().ReleaseValue(result);
        QS().ReleaseObject(args);
        if (!ran) {
          // The run fails; the host tells what the script threw.
          gHost.verdView->CommandErrorProc(command)(command, kErrGeneral);
        } else if (!p.print && !output.empty() && gHost.verdView->CommandRunMode(command) == 0) {
          TellWhereSaved(output);  // a sequence over many files reports its own outcome
        }
        // The status is "done" after a failed script call too; the failure has gone to the
        // command's error procedure above.
        return kVerdCommandDone;
      });
}

/// The Summarize Comments dialog over the command's parameters; OK keeps
/// the choices (and drops the explanation made from the old ones).
VerdCommandStatus ShowSummarizeDialog(VerdCommand command) {
  // The user asked for the dialog; a command callback must not raise into the viewer.
  return Guarded(
      kVerdCommandNotRun, TellUserOnError("show the Summarize Comments dialog", ""), [&] {
        // The dialog edits this local set, so Cancel leaves the stored cabinet and its explanation
        // as they were.
        SummaryParams p = gDefaults.CompletedFrom(command_parts::Params(command));
        const bool outputHandled = gHost.verdView->CommandOutputHandled(command);
        SummaryDialogChoices choices{&p,
                                     !outputHandled && gHost.verdView->CommandRunMode(command) <= 1,
                                     gHost.verdView->CommandDocument(command)};
        if (!RunSummarizeDialog(p.print, choices)) return kVerdCommandCancelled;
        const SXCabinet params = gHost.sxExtra->NewCabinet();
        p.WriteTo(params);
        gHost.verdView->SetObjectCabinet(command, "Params", params);
        gHost.verdView->SetObjectCabinet(command, "ParamsDesc", nullptr);
        return kVerdCommandDone;
      });
}

VerdCommandStatus PrepareSummarize(VerdCommand command) {
  // A command callback must not raise into the viewer: it hears the status.
  return Guarded(kVerdCommandNotRun, WarnOnError("prepare Summarize", ""), [&] {
    CompleteParams(command, false);
    return kVerdCommandDone;
  });
}

// The host reaches the functions above only through this table, which lives as long as the
// program.
const VerdCommandHandler kSummarize{
    .size = sizeof(VerdCommandHandler),
    .Init = &InitSummarize,
    .Term = &TermSummarize,
    .Clear = &command_parts::Clear,
    .SetParams = &SetParams,
    .GetParams = &GetParams,
    .Describe = &Describe,
    .ShowDialog = &ShowSummarizeDialog,
    .Run = &RunSummarize,
    .Prepare = &PrepareSummarize,
};

}  // namespace

const VerdCommandHandler& SummarizeCommandHandler() { return kSummarize; }

}  // namespace vidadi
