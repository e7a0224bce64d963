#pragma once
// A review folder on the host's disk, reached through the host's file
// calls: listed by the host's folder listing, files read and written where
// they are.

#include <string>

#include "review/store/review_folder.h"

namespace vidadi {

class LocalReviewFolder final : public ReviewFolder {
 public:
  /// `folder`: an absolute POSIX path without a final "/".
  LocalReviewFolder(SXFileSys fileSys, std::string folder);

  std::string Where() const override { return folder_; }
  std::string WhereIs(const std::string& fileName) const override;
  FolderListing List() override;
  ZilDoc OpenFDF(const ReviewerFile& file, FolderProblem& problem) override;
  bool IsOnServer() const override { return false; }
  bool MayWrite(QSHFTContext engine, const std::string& fileName) const override;
  FolderProblem MakeFolder() override;
  void WriteOnce(const std::string& fileName, const std::string& text) override;
  FolderProblem WriteOwnComments(PDDoc doc, const std::string& fileName) override;

 private:
  SXFileSys fileSys_;
  std::string folder_;
};

}  // namespace vidadi
