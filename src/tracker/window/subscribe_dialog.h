#pragma once
// The small dialog that asks for the address of a feed to subscribe to.

#include <string>

#include "ui/views/vx_dialog_view.h"

namespace vidadi {

class CSubscribeDialog : public CVXDialogView {
 public:
  /// Shows the question with a proposed address; answers the address the
  /// user gave, or false when they cancelled.
  bool Ask(const std::string& proposed, std::string& answer);

 protected:
  void Prepare() override;
  void OnClose() override {}
  void Apply() override;

 private:
  VXView field_ = nullptr;
  std::string proposed_;
  std::string answer_;
};

}  // namespace vidadi
