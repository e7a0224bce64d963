#pragma once
// The annotation model's options that follow the plug-in's preferences. The
// model sits above the preference store, so it hands the store this
// interface (CVXPrefMgr::SetModelOptions) instead of the store calling it.

namespace vidadi {

class AnnotModelOptions {
 public:
  virtual ~AnnotModelOptions() = default;
  virtual void SetTransparencyOK(bool on) = 0;
  virtual void SetSideNotes(bool on) = 0;
  virtual void SetPrintCommentPopups(bool on) = 0;
};

}  // namespace vidadi
