/*
 * Runs modal Qt file dialogs for plug-ins and passes the chosen paths through NormalPath.
 * SaveFileDialog builds its filter lines from a description and answers one path; ChooseSaveFile
 * packs plain arguments into such a description and calls it. ChooseOpenFiles lets the user pick
 * several files and hands them to a callback one by one. The bodies run inside GuardHostOp under
 * the operation's name, and bad arguments raise kErrBadParameter before a dialog is shown.
 */
#include "host/widgets/choosers/file_choosers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_path.h"

namespace verdant::choosers {

namespace {

QString Filter(const char* label, const char* extension) {
  // The extension comes without its dot: "Data" and "fdf" give "Data (*.fdf)", and without a label
  // the line reads "fdf (*.fdf)".
  if (extension == nullptr || extension[0] == '\0')
    RaiseError(kErrBadParameter, "a file chooser needs the extension of its files");
  const QString type = QString::fromUtf8(extension);
  const QString shown = label != nullptr && label[0] != '\0' ? QString::fromUtf8(label) : type;
  return shown + QStringLiteral(" (*.") + type + QStringLiteral(")");
}

/// "caption (*.a *.b)" for the types with an extension; empty when none has one.
QString FilterOf(const VerdFileFilter& filter) {
  QStringList patterns;
  // A null array counts as no types whatever typeCount says, and types without an extension are
  // passed over.
  for (std::int32_t i = 0; i < filter.typeCount && filter.types != nullptr; ++i)
    if (const char* extension = filter.types[i].extension; extension != nullptr && *extension)
      patterns << QStringLiteral("*.") + QString::fromUtf8(extension);
  if (patterns.isEmpty()) return {};
  const QString joined = patterns.join(QLatin1Char(' '));
  // Without a caption the patterns stand in for it, as in "*.a *.b (*.a *.b)".
  const QString caption = filter.caption != nullptr && filter.caption[0] != '\0'
                              ? QString::fromUtf8(filter.caption)
                              : joined;
  return caption + QStringLiteral(" (") + joined + QStringLiteral(")");
}

/// The first extension a filter line names ("*.fdf" gives "fdf").
QString FirstExtension(const QString& filterLine) {
  const qsizetype star = filterLine.indexOf(QStringLiteral("*."));
  if (star < 0) return {};
  // Starts just past the "*." and runs to a space, a bracket or the end, so "Data (*.a *.b)" gives
  // "a". A line without a caption begins with its pattern and gives the same.
  qsizetype end = star + 2;
  while (end < filterLine.size() && filterLine[end] != QLatin1Char(' ') &&
         filterLine[end] != QLatin1Char(')'))
    ++end;
  return filterLine.mid(star + 2, end - star - 2);
}

}  // namespace

SXPath SaveFileDialog(const VerdSaveFileDialogDesc* desc) {
  return GuardHostOp("VerdViewUserInterface.SaveFileDialog", [&]() -> SXPath {
    // The size must match exactly, so a description of another layout is refused before its other
    // fields are read.
    if (desc == nullptr || desc->size != sizeof(VerdSaveFileDialogDesc))
      RaiseError(kErrBadParameter, "a save dialog needs its description, of its own size");
    QStringList filters;
    // Filters without a usable extension are dropped, and it is an error only when none is left.
    for (std::int32_t i = 0; i < desc->filterCount && desc->filters != nullptr; ++i)
      if (QString line = FilterOf(desc->filters[i]); !line.isEmpty()) filters << line;
    if (filters.isEmpty())
      RaiseError(kErrBadParameter, "a save dialog needs a filter with the extension of its files");
    QFileDialog dialog(QApplication::activeWindow(),
                       desc->title != nullptr ? QString::fromUtf8(desc->title) : QString(),
                       QDir::homePath());
    dialog.setNameFilters(filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The option is worded the other way round from the flag: with the flag set it is off, and the
    // dialog asks before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     (desc->flags & kVerdSaveDialogConfirmReplace) == 0);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt adds this suffix to a name typed without one, so "notes" becomes "notes.fdf" under an fdf
    // filter. The connection below keeps it in step when the user picks another filter.
    dialog.setDefaultSuffix(FirstExtension(filters.front()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& line) { dialog.setDefaultSuffix(FirstExtension(line)); });
    if (desc->initialFileName != nullptr)
      dialog.selectFile(QString::fromUtf8(desc->initialFileName));
    // Null means that the user gave up, which is not raised as an error.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
    return NewPath(NormalPath(dialog.selectedFiles().front().toStdString()));
  });
}

SXPath ChooseSaveFile(const char* filterLabel, const char* extension, const char* proposedName) {
  // These three locals point at one another and at the caller's strings; that holds because the
  // dialog is finished before this function returns.
  const VerdFileType type{.extension = extension, .typeCode = 0};
  const VerdFileFilter filter{.caption = filterLabel, .types = &type, .typeCount = 1};
  const VerdSaveFileDialogDesc desc{.size = sizeof(VerdSaveFileDialogDesc),
                                    .flags = kVerdSaveDialogConfirmReplace,
                                    .title = nullptr,
                                    .initialFileName = proposedName,
                                    .filters = &filter,
                                    .filterCount = 1};
  return GuardHostOp("VerdViewUserInterface.ChooseSaveFile", [&]() -> SXPath {
    // Called only for its check, the line it builds is thrown away. Otherwise SaveFileDialog would
    // refuse the empty filter under its own message.
    Filter(filterLabel, extension);  // a missing extension is the caller's fault: say so
    return SaveFileDialog(&desc);
  });
}

std::int32_t ChooseOpenFiles(const char* filterLabel, const char* extension,
                             VerdChosenFileProc proc, void* clientData) {
  return GuardHostOp("VerdViewUserInterface.ChooseOpenFiles", [&]() -> std::int32_t {
    if (proc == nullptr) RaiseError(kErrBadParameter, "ChooseOpenFiles needs a procedure");
    QFileDialog dialog(QApplication::activeWindow(), QString(), QDir::homePath(),
                       Filter(filterLabel, extension));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Several files may be picked, but they must already exist.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) return 0;
    std::int32_t count = 0;
    for (const QString& file : dialog.selectedFiles()) {
      const std::string path = NormalPath(file.toStdString());
      // Counted before the call, so the file at which the callback stops is included: if it
      // answers false on the second of three, the result is 2. Giving up the dialog answers 0.
      ++count;
      // The path belongs to this turn of the loop, so a callback that wants to keep it must copy
      // it.
      if (!proc(path.c_str(), clientData)) break;
    }
    return count;
  });
}

}  // namespace verdant::choosers
