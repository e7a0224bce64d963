#pragma once
// CVerdTextEditMgr: the plug-in's side of one annotation's text typed on
// its page. The starter fills the manager's EditStart; the manager starts the host's
// editor, hears its keys and its end, and writes the text back in its
// subclass's EndEdit. The tool that started it owns it, and the manager's
// end of the edit destroys it through that tool.

#include <cstdint>
#include <functional>

#include "core/text/host_text.h"
#include "verd_text_services_table.h"

namespace vidadi {

class CAgg;
class CPDAnnot;

/// What an edit starts from: the host's record, with the texts and the
/// spans it points at, all owned here.
struct EditStart {
  EditStart();
  ~EditStart();
  EditStart(const EditStart&) = delete;
  EditStart& operator=(const EditStart&) = delete;

  /// Takes the annotation's text (its rich contents, else its plain ones).
  void TakeTextOf(CPDAnnot& annot);

  VerdAnnotEditParams params{};
  CHostText fontName;
  CHostText title;
  SXCabinet spans = nullptr;
};

class CVerdTextEditMgr {
 public:
  CVerdTextEditMgr(CPDAnnot& annot, VXPageView pageView);
  /// Ends the host's edit when it runs.
  virtual ~CVerdTextEditMgr();
  CVerdTextEditMgr(const CVerdTextEditMgr&) = delete;
  CVerdTextEditMgr& operator=(const CVerdTextEditMgr&) = delete;

  /// What the edit starts from, filled before Begin.
  EditStart& start() { return start_; }
  /// Starts the host's editor; a host error passes to the caller.
  void Begin();
  /// Puts the caret at a device point of the page view.
  void PlaceCaret(double x, double y);

  /// A typed key: Escape alone marks the edit cancelled and lets the
  /// editor end it. Answers whether the key was taken (never here).
  virtual bool HandleKey(const std::uint16_t* units, std::int32_t count, std::int16_t modifiers);
  /// The host ended the edit: write the text back, then let the owner
  /// destroy the manager.
  virtual void EndEdit() = 0;
  /// The typed text's bounds changed (the editor grew or shrank).
  virtual void OnTextBoundsChanged() {}

  CPDAnnot& annot() const { return annot_; }
  VXPageView pageView() const { return pageView_; }
  VerdAnnotEdit hostEdit() const { return hostEdit_; }
  bool cancelled() const { return cancelled_; }
  const VerdAnnotEditParams& params() const { return start_.params; }

 protected:
  /// The text written back: with no character left "contents" becomes
  /// empty; else, when the text changed, `addProperties` adds to the spans'
  /// "richContents" what the kind of text needs, and all is set in one
  /// change. The document's objects are marked in use meanwhile; a host
  /// error travels on after they are released. Runs `finally` in any case.
  void WriteBack(const std::function<void(CAgg& props)>& addProperties,
                 const std::function<void()>& finally);

 private:
  CPDAnnot& annot_;
  VXPageView pageView_;
  EditStart start_;
  VerdAnnotEditCallbacks callbacks_{};
  VerdAnnotEdit hostEdit_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace vidadi
