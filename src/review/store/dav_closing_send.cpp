/*
 * Sends the comments of a document that has been closed, with no document left to own the work.
 * Start puts a send in a shared list that owns it; the send then makes the folder, writes the
 * notice if there is one, writes the comments, and reaches End, which removes and destroys it.
 * Sends of the same file run one after another in list order, while different files do not wait
 * for each other. Later writes to a file can queue behind its sends with AfterSendsOf, and the
 * Finish functions complete sends in the foreground.
 */
#include "review/store/dav_closing_send.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/files/host_file.h"
#include "core/files/host_path.h"
#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "review/store/folder_alerts.h"
#include "string_ids.h"
#include "verd_files.h"

namespace vidadi {

namespace {

constexpr const char kKeptFolder[] = "unsent comments";

std::vector<std::unique_ptr<DavClosingSend>>& Sends() {
  static std::vector<std::unique_ptr<DavClosingSend>> sends;
  return sends;
}

/// A later write that waits for the sends of its file.
struct Waiter {
  // Forget finds the wait by this number.
  std::uint64_t id;
  std::string fileURL;
  std::function<void()> then;
};

std::vector<Waiter>& Waiters() {
  static std::vector<Waiter> waiters;
  return waiters;
}

// Starts at 1, as AfterSendsOf returns 0 for "nothing is waiting".
std::uint64_t gNextWait = 1;

}  // namespace

DavClosingSend::DavClosingSend(const std::string& folderURL, Content content)
    : folder_(folderURL), content_(std::move(content)) {}

DavClosingSend::~DavClosingSend() = default;

// The check for an earlier send comes before the push, or the send would find itself and never
// begin. Moving the pointer into the list does not move the object, so self stays valid.
void DavClosingSend::Start(const std::string& folderURL, Content content) {
  std::unique_ptr<DavClosingSend> send(new DavClosingSend(folderURL, std::move(content)));
  DavClosingSend& self = *send;
  const std::string fileURL = self.FileURL();
  // A send of the same file closed earlier goes first; this one follows it.
  const bool earlier = std::any_of(Sends().begin(), Sends().end(),
                                   [&](const auto& other) { return other->FileURL() == fileURL; });
  Sends().push_back(std::move(send));
  if (!earlier) self.Begin();
}

void DavClosingSend::Begin() {
  started_ = true;
  folder_.Begin();
  folder_.SetInBackground(true);
  MakeFolder();
}

bool DavClosingSend::UnderWay() { return !Sends().empty(); }

// Takes the front each time instead of iterating, because Finish removes the send from the list.
// The loop relies on that removal to end.
bool DavClosingSend::FinishAll() {
  while (!Sends().empty()) Sends().front()->Finish();
  return true;
}

void DavClosingSend::Finish() {
  // The send starts over in the foreground: its steps may all be sent
  // again (the notice only where none is, the file whole).
  started_ = true;
  folder_.Cancel();
  folder_.Begin();
  folder_.SetInBackground(false);
  // In the foreground the steps run within this call, so on success End has already destroyed this
  // object and no member may be read afterwards. On a host error the send still exists and is
  // ended by hand.
  const std::int32_t code = CatchHostError([&] { MakeFolder(); });
  if (code == 0) return;  // the send ended, and went
  FolderProblem problem;
  problem.reason = HostErrorText(code);
  End(problem);
}

// With no send of the file pending, the function runs before this returns. Otherwise the number
// returned can be given to Forget, for example when the caller goes away first.
std::uint64_t DavClosingSend::AfterSendsOf(const std::string& fileURL, std::function<void()> then) {
  const bool pending = std::any_of(Sends().begin(), Sends().end(),
                                   [&](const auto& send) { return send->FileURL() == fileURL; });
  if (!pending) {
    then();
    return 0;
  }
  const std::uint64_t id = gNextWait++;
  Waiters().push_back({id, fileURL, std::move(then)});
  return id;
}

void DavClosingSend::Forget(std::uint64_t wait) {
  std::erase_if(Waiters(), [wait](const Waiter& waiter) { return waiter.id == wait; });
}

// Searches anew each round, since finishing one send changes the list and may begin the next in
// the background. With two sends of a file, the older is finished first, then the newer is
// cancelled and run again in the foreground, so the newer content is written last.
void DavClosingSend::FinishSendsOf(const std::string& fileURL) {
  for (;;) {
    const auto send = std::find_if(Sends().begin(), Sends().end(),
                                   [&](const auto& one) { return one->FileURL() == fileURL; });
    if (send == Sends().end()) return;
    (*send)->Finish();
  }
}

// First of three chained steps. Each continuation uses this, which stays alive because only End
// removes the send.
void DavClosingSend::MakeFolder() {
  folder_.MakeFolderThen([this](FolderProblem made) {
    if (made.failed()) return End(made);
    WriteNotice();
  });
}

// Without a notice text the chain goes straight on to the comments.
void DavClosingSend::WriteNotice() {
  if (content_.noticeText.empty()) return WriteComments();
  folder_.WriteOnceThen(content_.noticeName, content_.noticeText, [this] { WriteComments(); });
}

void DavClosingSend::WriteComments() {
  folder_.WriteBytesThen(content_.fileName, content_.bytes,
                         [this](FolderProblem written) { End(written); });
}

// The one way out of a send, failed or not. On failure the comments are saved locally first, so
// that both the warning and the alert can say where they are.
void DavClosingSend::End(const FolderProblem& problem) {
  if (problem.failed()) {
    std::string why;
    const std::string kept = KeepComments(why);
    const std::string where = folder_.WhereIs(content_.fileName);
    Warn({"send the comments of a closed document", where,
          (problem.reason.empty() ? HostErrorText(problem.code) : problem.reason) +
              (kept.empty() ? "; they could not be kept either: " + why : "; kept in " + kept)});
    std::vector<RefusedEntry> lines{
        {where, problem.reason.empty() ? HostErrorText(problem.code) : problem.reason}};
    lines.push_back(kept.empty() ? RefusedEntry{"They could not be kept in a file", why}
                                 : RefusedEntry{"Kept in " + kept, ""});
    ShowFolderAlert(nullptr, IDS_COLLAB_CLOSED_NOT_SENT, lines);
  }
  // The send goes last: nothing of it is touched after this.
  const std::string fileURL = FileURL();
  auto& sends = Sends();
  const auto self = std::find_if(sends.begin(), sends.end(),
                                 [this](const auto& send) { return send.get() == this; });
  if (self == sends.end()) return;
  {
    // Taken out of the list before it is destroyed, so the destructor runs when the list is
    // already consistent. From here on only locals may be used; fileURL was copied for that.
    const std::unique_ptr<DavClosingSend> going = std::move(*self);
    sends.erase(self);
  }
  // The next send of the file goes now; the writes that waited for the
  // file go on once no send of it is left.
  const auto next = std::find_if(sends.begin(), sends.end(),
                                 [&](const auto& send) { return send->FileURL() == fileURL; });
  if (next != sends.end()) {
    // A send that Finish has already started must not begin a second time.
    if (!(*next)->started_) (*next)->Begin();
    return;
  }
  // The functions are collected first and run after the erasing, because one of them may add a new
  // waiter or start a send.
  std::vector<std::function<void()>> ready;
  std::erase_if(Waiters(), [&](Waiter& waiter) {
    if (waiter.fileURL != fileURL) return false;
    ready.push_back(std::move(waiter.then));
    return true;
  });
  for (const std::function<void()>& then : ready) then();
}

// Returns the path of the kept file, or an empty string with the reason in why. It reports host
// errors this way because End must go on to remove the send.
std::string DavClosingSend::KeepComments(std::string& why) const {
  std::string kept;
  const std::int32_t code = CatchHostError([&] {
    CHostPath path;
    if (const std::int32_t found = path.SetToSpecialFolder(kFolderDomainUser, kFolderData, true);
        found != 0)
      RaiseAnsweredError(found);
    path.SetToChild(kKeptFolder);
    if (!path.IsFolder() && !path.CreateFolder(false))
      RaiseHostError(FileErrorCode(kFileErrCannotOpen), "its folder could not be made");
    // A name of its own each time: a send that failed before stays kept.
    const std::string stem = content_.fileName.substr(0, content_.fileName.rfind('.'));
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The extension is replaced and the time in milliseconds added: "notes.xml" at 1500 becomes
    // "notes 1500.fdf". A name without a dot is used whole.
    path.SetToChild(
        (stem + " " +
         std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
         ".fdf")
            .c_str());
    CHostFile file;
    file.Open(path, kFileModeWrite | kFileModeCreate);
    if (file.Write(content_.bytes->data(), content_.bytes->size()) != content_.bytes->size())
      RaiseAnsweredError(FileErrorCode(kFileErrIO));
    file.Close();
    // Set last, so a path is returned only once the file is written in full and closed.
    kept = path.ToDIPathString();
  });
  if (code != 0) why = HostErrorText(code);
  return kept;
}

}  // namespace vidadi
