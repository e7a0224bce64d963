#pragma once
// CJSVXViewObj: views that a script describes in the language of script
// dialogs, built inside a container view of the host (a panel's page)
// rather than as a window. Its description object is the script's: its
// "description" lays the items out, and its members are called with the
// view's object ("load", "store", "enable", as a dialog's) first:
// "initialize" once built, the member of an item's id when the user changes
// that item, with {cRowData, cClickType} for the rows of table lists, and
// "commit" then "destroy" when the views go. Column lists take table
// values (ScriptListTable); a pop-up stores the title of its chosen entry,
// a combo box its text, a slider its number; static texts, trees and HTML
// items store nothing. An HTML item ("html_view") shows the text or
// stream it is loaded with; its links open outside the view, through the
// creator's opener, except "verdant:internal?..." links, which reach the
// description's "handleLink" on a later turn of the event loop.
//
// Owned by its creator (the script feed panel); main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/script/qs_held_object.h"
#include "core/script/qs_val.h"
#include "script/dialogs/script_dialog.h"
#include "script/views/script_list_table.h"
#include "verd_view_suites.h"

namespace vidadi {

/// Calls `object.name(args...)` into a result; false when the call failed.
using ScriptMethodCaller = std::function<bool(
    QSHFTObject object, const char* name, const std::vector<QSHFTValue>& args, CQS::Val& result)>;

class CJSVXViewObj : public CJSZDMDialog, private ScriptViewItems {
 public:
  /// A view of the description object (its "description" is read now).
  /// Untrusted views carry the warning of untrusted script dialogs.
  CJSVXViewObj(QSHFTObject description, bool untrusted);
  ~CJSVXViewObj() override;

  /// How members of the description are called (a panel's calls keep time
  /// limits and report failures); none: called directly.
  void SetCaller(ScriptMethodCaller caller) { caller_ = std::move(caller); }
  /// Opens a link of an HTML item outside the view; none: links open
  /// nothing.
  void SetLinkOpener(std::function<void(const std::string& url)> opener) {
    opener_ = std::move(opener);
  }
  /// Follows a link of an HTML item, as a click on it does.
  void FollowLink(const std::string& url);

  /// Builds the items inside `parent` and runs "initialize". False when the
  /// description makes no layout or the host cannot build it (said on the
  /// script console).
  bool Create(VXView parent);
  bool built() const { return handle_ != nullptr; }

  /// The object the description's members get first.
  QSHFTObject viewObject() const { return dialogObject(); }
  /// Calls the description's member with the view's object and, when
  /// given, the value; true when there is no such member.
  bool CallDescriptionMethod(const char* name, CAgg* argument = nullptr);

  void Notify(IZDMNotifier notifier) override;
  /// The views go: "commit", then the dialog's own end ("destroy").
  void OnDestroy() override;
  /// The table list of an item id, once loaded (tests).
  ScriptListTable* TableOf(const std::string& id);

 private:
  bool LoadViewItem(const IZDMItem& item, const std::string& id, const std::string& type,
                    CAgg& value, QSHFTObject argument) override;
  void LoadPage(const IZDMItem& item, const std::string& id, CAgg& value, QSHFTObject argument);
  static bool OnLink(const char* url, void* data);
  bool StoreViewItem(const IZDMItem& item, const std::string& id, const std::string& type,
                     CAgg& into) override;

  QSHeldObject description_;
  ScriptMethodCaller caller_;
  std::function<void(const std::string&)> opener_;
  /// Held while the view lives; a deferred "handleLink" checks it.
  std::shared_ptr<CJSVXViewObj*> alive_ = std::make_shared<CJSVXViewObj*>(this);
  std::map<std::string, std::unique_ptr<ScriptListTable>> tables_;
  bool committed_ = false;
};

}  // namespace vidadi
