// The folder's exchanges for a sync that must not hold up the window: each
// step sends its requests and hands its outcome on from the host's idle
// processing, in a later turn; the window paints and takes input meanwhile.
#include <memory>

#include "core/host/host_error.h"
#include "net/dav/dav_exchange.h"
#include "net/dav/multistatus_parser.h"
#include "review/store/dav_closing_send.h"
#include "review/store/dav_review_folder.h"
#include "verd_files.h"

namespace vidadi {

namespace {

using dav::DavReply;
using dav::DavRequestSpec;
using dav::EntrySelection;
using dav::MultistatusParser;

// A listing answer beyond this is refused rather than parsed without end.
constexpr std::int64_t kMaxListingBytes = 512LL * 1024 * 1024;

/// A PROPFIND whose answer is parsed as it comes.
DavRequestSpec PropfindSpec(const std::string& url,
                            const std::shared_ptr<MultistatusParser>& parser) {
  DavRequestSpec spec{url, "PROPFIND", kFileModeRead};
  spec.maxReplyBytes = kMaxListingBytes;
  // The body of an error answer fails to parse too; the status tells it apart.
  spec.onBytes = [parser](const char* bytes, std::size_t length) {
    return parser->Feed(bytes, length, false);
  };
  return spec;
}

/// Whether a PROPFIND's answer is a whole listing; else `why` says what
/// went wrong, unless the answer was "not found" (404).
bool WholeListing(std::int32_t sent, const DavReply& reply, MultistatusParser& parser,
                  const std::string& url, std::string& why) {
  const std::int32_t status = reply.status;
  if (!parser.error().empty() && status >= 200 && status <= 299) {
    why = "PROPFIND " + url + ": " + parser.error();
    return false;
  }
  if (sent != 0) {
    why = reply.failure;
    return false;
  }
  if (status == 404) return false;
  if (!parser.Feed(nullptr, 0, true)) {
    why = "PROPFIND " + url + ": " + parser.error();
    return false;
  }
  return true;
}

}  // namespace

void DavReviewFolder::Exchange(std::vector<DavRequestSpec> specs, dav::DavExchange::Done done) {
  pending_ = dav::DavExchange::Start(dav::DavSession{DavFolderLogin::Connection(), &login_},
                                     std::move(specs), std::move(done));
}

void DavReviewFolder::ListThen(Then<FolderListing> then) {
  if (!background_) return ReviewFolder::ListThen(std::move(then));
  listed_ = false;
  names_.clear();
  if (DavFolderLogin::Connection() < 0) {
    FolderListing listing;
    listing.problem.reason = "this program offers no WebDAV service";
    return then(std::move(listing));
  }
  auto parser = std::make_shared<MultistatusParser>(folderURL_, EntrySelection::kChildren);
  Exchange({PropfindSpec(folderURL_, parser)},
           [this, parser, then = std::move(then)](std::vector<std::int32_t> sent,
                                                  std::vector<DavReply> replies) {
             FolderListing listing;
             const DavReply& reply = replies.front();
             std::string why;
             if (!WholeListing(sent.front(), reply, *parser, folderURL_, why)) {
               if (why.empty() && reply.status == 404 && reply.networkError == 0)
                 listing.problem.missing = true;
               else
                 listing.problem = Problem(reply.status, reply.networkError, why);
               return then(std::move(listing));
             }
             listed_ = true;
             for (const dav::MultistatusEntry& entry : parser->entries())
               TakeEntry(entry.properties, entry.url, listing);
             SortFiles(listing);
             then(std::move(listing));
           });
}

void DavReviewFolder::PrefetchThen(const std::vector<const ReviewerFile*>& files, ThenDone then) {
  if (!background_) return ReviewFolder::PrefetchThen(files, std::move(then));
  // Without a connection OpenFDF says why.
  if (DavFolderLogin::Connection() < 0) return then();
  std::vector<DavRequestSpec> specs;
  std::vector<Fetched*> targets;
  for (const ReviewerFile* file : files) {
    if (prefetched_.contains(file->location)) continue;
    Fetched& into = prefetched_[file->location];
    specs.push_back(FetchSpec(*file, into));
    targets.push_back(&into);
  }
  if (specs.empty()) return then();
  Exchange(std::move(specs), [targets, then = std::move(then)](std::vector<std::int32_t> sent,
                                                               std::vector<DavReply> replies) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      targets[i]->sent = sent[i];
      targets[i]->reply = std::move(replies[i]);
    }
    then();
  });
}

void DavReviewFolder::MakeFolderThen(Then<FolderProblem> then) {
  if (!background_) return ReviewFolder::MakeFolderThen(std::move(then));
  // Listed a moment ago: it is there.
  if (listed_) return then({});
  if (DavFolderLogin::Connection() < 0) {
    FolderProblem problem;
    problem.reason = "this program offers no WebDAV service";
    return then(problem);
  }
  auto parser = std::make_shared<MultistatusParser>(folderURL_, EntrySelection::kSelf);
  Exchange({PropfindSpec(folderURL_, parser)}, [this, parser, then = std::move(then)](
                                                   std::vector<std::int32_t> sent,
                                                   std::vector<DavReply> replies) mutable {
    const DavReply& reply = replies.front();
    std::string why;
    if (WholeListing(sent.front(), reply, *parser, folderURL_, why)) {
      FolderProblem problem;
      const bool folder = !parser->entries().empty() && parser->entries().front().properties.folder;
      if (!parser->entries().empty() && !folder) problem.reason = "a file is in the way";
      if (!parser->entries().empty()) return then(problem);
      return MakeFolderWithMKCOL(std::move(then));
    }
    // Not there (404), or a server that lists nothing here (405): make it.
    if (why.empty() || reply.status == 405) return MakeFolderWithMKCOL(std::move(then));
    then(Problem(reply.status, reply.networkError, why));
  });
}

void DavReviewFolder::MakeFolderWithMKCOL(Then<FolderProblem> then) {
  Exchange(
      {DavRequestSpec{folderURL_, "MKCOL", kFileModeRead}},
      [this, then = std::move(then)](std::vector<std::int32_t> sent,
                                     std::vector<DavReply> replies) {
        const DavReply& reply = replies.front();
        // MKCOL answers 404 (or 409) when the folder above is missing.
        if (sent.front() == 0 && reply.status != 404) return then({});
        then(Problem(reply.status == 404 ? 409 : reply.status, reply.networkError, reply.failure));
      });
}

void DavReviewFolder::WriteOnceThen(const std::string& fileName, const std::string& text,
                                    ThenDone then) {
  if (!background_) return ReviewFolder::WriteOnceThen(fileName, text, std::move(then));
  if (names_.contains(fileName) || DavFolderLogin::Connection() < 0) return then();
  auto body = std::make_shared<const std::string>(text);
  // The notice only tells people what the folder is for: a server that
  // refuses it, or has one already (412), is left so.
  Exchange(
      {NoticeSpec(fileName, *body)},
      [body, then = std::move(then)](std::vector<std::int32_t>, std::vector<DavReply>) { then(); });
}

void DavReviewFolder::WriteOwnCommentsThen(PDDoc doc, const std::string& fileName,
                                           Then<FolderProblem> then) {
  if (!background_) return ReviewFolder::WriteOwnCommentsThen(doc, fileName, std::move(then));
  if (DavFolderLogin::Connection() < 0) {
    FolderProblem problem;
    problem.reason = "this program offers no WebDAV service";
    return then(problem);
  }
  // A closed document's send of the file goes first: these comments are
  // newer. They are taken once it went, as they are then.
  waitingOnSend_ = DavClosingSend::AfterSendsOf(
      WhereIs(fileName), [this, doc, fileName, then = std::move(then)]() mutable {
        waitingOnSend_ = 0;
        auto bytes = std::make_shared<std::string>();
        if (const FolderProblem exported = ExportOwnComments(doc, *bytes); exported.failed())
          return then(exported);
        WriteBytesThen(fileName, std::move(bytes), std::move(then));
      });
}

void DavReviewFolder::WriteBytesThen(const std::string& fileName,
                                     std::shared_ptr<const std::string> bytes,
                                     Then<FolderProblem> then) {
  const std::int32_t connection = DavFolderLogin::Connection();
  if (connection < 0) {
    FolderProblem problem;
    problem.reason = "this program offers no WebDAV service";
    return then(problem);
  }
  if (!background_) {
    DavReply reply;
    const std::int32_t sent = dav::SendDavRequest(dav::DavSession{connection, &login_},
                                                  OwnFileSpec(fileName, *bytes), reply);
    return then(Written(sent, reply));
  }
  Exchange({OwnFileSpec(fileName, *bytes)},
           [this, bytes, then = std::move(then)](std::vector<std::int32_t> sent,
                                                 std::vector<DavReply> replies) {
             then(Written(sent.front(), replies.front()));
           });
}

}  // namespace vidadi
