#include "review/browser/browser_review_launch.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "core/files/private_temp_folder.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "net/dav/dav_exchange.h"
#include "review/instances/shared_collab_observer.h"
#include "review/mail/mail_package.h"
#include "review/store/dav_folder_login.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "string_ids.h"
#include "verd_files.h"

namespace vidadi {

namespace {

// A file at the address larger than this is not read to see whose it is:
// the upload then goes on, as for a file that cannot be read.
constexpr std::int64_t kMostLookedAtBytes = 256LL * 1024 * 1024;
constexpr const char* kCopyName = "copy.pdf";
constexpr const char* kThereName = "there.pdf";

std::vector<std::unique_ptr<BrowserReviewLaunch>>& Launches() {
  static std::vector<std::unique_ptr<BrowserReviewLaunch>> launches;
  return launches;
}

std::uint64_t gNextId = 1;

bool IsWebURL(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

std::string Text(StringId id) { return ReviewUtf8(CHostText(id)); }

/// The invitation was not sent, and why (the mail's own reason, when it gave one).
std::string NotSentBecause(const std::string& why) {
  return Text(IDS_INVITE_NOT_SENT_NO_MAIL) + (why.empty() ? "" : "\n\n" + why);
}

/// The save of the review's copy belongs to the start: the program does not
/// take it for the user's own save (an offline copy, a document saved away).
/// It opens no script privilege: the wizard's members stay refused.
class StOnlineSave {
 public:
  StOnlineSave() { CSharedCollabObserver::BeginOnlineSave(); }
  ~StOnlineSave() { CSharedCollabObserver::EndOnlineSave(); }
  StOnlineSave(const StOnlineSave&) = delete;
  StOnlineSave& operator=(const StOnlineSave&) = delete;
};

std::shared_ptr<const std::string> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in.good() && !in.eof())
    RaiseHostError(kErrGeneral, "the review's copy " + path.string() + " could not be read back");
  return std::make_shared<const std::string>(std::move(bytes).str());
}

/// The words for an address that holds another review's copy.
std::string Occupied(const std::string& address) {
  CHostText message(IDS_UPLOAD_FOR_BBR_DEST);
  message.ReplacePlaceholder("{url}", ReviewText(address));
  return ReviewUtf8(message);
}

}  // namespace

BrowserReviewLaunch* BrowserReviewLaunch::Find(std::uint64_t id) {
  for (const auto& launch : Launches())
    if (launch->id_ == id) return launch.get();
  return nullptr;
}

BrowserReviewLaunch::BrowserReviewLaunch(const BrowserReviewAnswers& answers, Ended ended)
    : id_(gNextId++), answers_(answers), ended_(std::move(ended)) {}

BrowserReviewLaunch::~BrowserReviewLaunch() {
  if (idleRegistered_) gHost.verdView->UnregisterIdleProc(&OnIdle, this);
}

void BrowserReviewLaunch::Start(PDDoc doc, const BrowserReviewAnswers& answers, Ended ended) {
  auto launch = std::unique_ptr<BrowserReviewLaunch>(new BrowserReviewLaunch(answers, ended));
  BrowserReviewLaunch& started = *launch;
  Launches().push_back(std::move(launch));
  std::string refused;
  try {
    const std::int32_t code = CatchHostError([&] { started.Begin(doc); });
    if (code != 0) refused = HostErrorText(code);
  } catch (const BrowserReviewRefusal& refusal) {
    refused = refusal.what();
  }
  if (refused.empty()) return;
  started.outcome_ = {};
  started.outcome_.uploadRefusal = refused;
  started.End();
}

bool BrowserReviewLaunch::UnderWay() { return !Launches().empty(); }

bool BrowserReviewLaunch::DropAll() {
  const auto dropped = std::exchange(Launches(), {});
  return true;
}

void BrowserReviewLaunch::Begin(PDDoc doc) {
  const std::string address = BrowserReviewAddress(doc, answers_.folder);
  copyOf_ = BrowserReviewCopyOfDoc(doc);
  if (!IsWebURL(address)) {
    // A folder of the disk: written now, as the user's own saves are.
    const std::string path = PathOfFileURL(address).value_or("");
    std::error_code error;
    if (std::filesystem::exists(path, error) && IsAnotherReviewsCopy(path, copyOf_.permanent))
      throw BrowserReviewRefusal(Occupied(address));
    {
      const StOnlineSave saving;
      SaveBrowserReviewCopy(doc, address, answers_.store, answers_.invitees, path);
    }
    outcome_.address = address;
    return Uploaded();
  }
  outcome_.address = address;
  scratch_ = std::make_unique<StPrivateTempFolder>("review copy ");
  {
    const StOnlineSave saving;
    SaveBrowserReviewCopy(doc, address, answers_.store, answers_.invitees,
                          scratch_->path() / kCopyName);
  }
  bytes_ = FileBytes(scratch_->path() / kCopyName);
  login_ = std::make_unique<DavFolderLogin>(address.substr(0, address.rfind('/') + 1));
  LookAtAddress();
}

void BrowserReviewLaunch::LookAtAddress() {
  // The address is read whole into a local file: a copy of another review
  // there is not replaced.
  const std::filesystem::path there = scratch_->path() / kThereName;
  auto file = std::make_shared<std::ofstream>(there, std::ios::binary);
  dav::DavRequestSpec spec{outcome_.address, "GET", kFileModeRead};
  spec.maxReplyBytes = kMostLookedAtBytes;
  spec.onBytes = [file](const char* bytes, std::size_t length) {
    file->write(bytes, static_cast<std::streamsize>(length));
    return file->good();
  };
  const std::uint64_t id = id_;
  pending_ = dav::DavExchange::Start(
      dav::DavSession{DavFolderLogin::Connection(), login_.get()}, {std::move(spec)},
      [id, file, there](std::vector<std::int32_t> sent, std::vector<dav::DavReply> replies) {
        BrowserReviewLaunch* self = Find(id);
        if (self == nullptr) return;
        file->close();
        const dav::DavReply& reply = replies.front();
        // Not found is a first upload. A server that will not say (a login
        // refused, a silence, a write-only folder) may still take the copy:
        // the upload says why if it does not.
        const bool found = sent.front() == 0 && reply.status >= 200 && reply.status <= 299;
        if (found && IsAnotherReviewsCopy(there, self->copyOf_.permanent)) {
          self->outcome_.uploadRefusal = Occupied(self->outcome_.address);
          self->outcome_.address.clear();
          return self->End();
        }
        self->Upload();
      });
}

void BrowserReviewLaunch::Upload() {
  dav::DavRequestSpec spec{outcome_.address, "PUT"};
  spec.body = bytes_.get();
  spec.headers = {{"Content-Type", "application/pdf"}};
  const std::uint64_t id = id_;
  pending_ = dav::DavExchange::Start(
      dav::DavSession{DavFolderLogin::Connection(), login_.get()}, {std::move(spec)},
      [id, bytes = bytes_](std::vector<std::int32_t> sent, std::vector<dav::DavReply> replies) {
        BrowserReviewLaunch* self = Find(id);
        if (self == nullptr) return;
        const dav::DavReply& reply = replies.front();
        if (sent.front() != 0 || reply.status < 200 || reply.status > 299) {
          self->outcome_.uploadRefusal = UploadRefusalText(
              self->outcome_.address,
              reply.failure.empty() ? "answered " + std::to_string(reply.status) : reply.failure);
          self->outcome_.address.clear();
          return self->End();
        }
        self->Uploaded();
      });
}

void BrowserReviewLaunch::Uploaded() {
  // The folder offered next time: one not kept takes nothing from this review.
  WarnOfHostError("keep the upload folder for the next review", outcome_.address,
                  [&] { RememberUploadFolder(outcome_.address); });
  std::string refused;
  const std::int32_t code = CatchHostError([&] {
    try {
      RecordUploadedReview(copyOf_, outcome_.address, answers_.store, answers_.invitees);
    } catch (const BrowserReviewRefusal& refusal) {
      refused = refusal.what();
    }
  });
  if (code != 0) refused = HostErrorText(code);
  if (!refused.empty()) {
    outcome_.recordRefusal = refused;
    return End();
  }
  Invite();
}

void BrowserReviewLaunch::Invite() {
  ReviewMail mail;
  mail.to = answers_.invitees.to;
  mail.cc = answers_.invitees.cc;
  mail.subject = answers_.subject;
  mail.message = BrowserReviewInvitationText(outcome_.address, answers_.message);
  // The start's own alert says the mail failed and why: the host shows none.
  mail.report = false;
  const std::uint64_t id = id_;
  const std::int32_t code = CatchHostError([&] {
    if (!CanSendInBackground()) return SendReviewMail(mail);
    SendReviewMail(mail, [id](std::int32_t error, const std::string& why) {
      BrowserReviewLaunch* self = Find(id);
      if (self == nullptr) return;
      if (error != 0) {
        Warn({"send the invitation to a browser-based review", self->outcome_.address, why});
        self->outcome_.inviteRefusal = NotSentBecause(why);
      }
      self->End();
    });
  });
  if (code != 0) {
    const std::string why = HostErrorText(code);
    Warn({"send the invitation to a browser-based review", outcome_.address, why});
    outcome_.inviteRefusal = NotSentBecause(why);
    return End();
  }
  if (!CanSendInBackground()) End();
}

void BrowserReviewLaunch::End() {
  pending_.reset();
  if (idleRegistered_) return;
  gHost.verdView->RegisterIdleProc(&OnIdle, this, 0);
  idleRegistered_ = true;
}

void BrowserReviewLaunch::OnIdle(void* clientData) {
  auto* self = static_cast<BrowserReviewLaunch*>(clientData);
  gHost.verdView->UnregisterIdleProc(&OnIdle, self);
  self->idleRegistered_ = false;
  auto& launches = Launches();
  const auto found = std::find_if(launches.begin(), launches.end(),
                                  [self](const auto& launch) { return launch.get() == self; });
  if (found == launches.end()) return;
  const std::unique_ptr<BrowserReviewLaunch> ending = std::move(*found);
  launches.erase(found);
  // Taken first: what the caller does next may start another launch.
  const Ended ended = std::move(ending->ended_);
  const BrowserReviewOutcome outcome = ending->outcome_;
  if (ended) ended(outcome);
}

}  // namespace vidadi
