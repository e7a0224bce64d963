#include "handlers/freetext/verd_text_edit_mgr.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "verd_files.h"

namespace vidadi {

namespace {

constexpr std::uint16_t kEscape = 27;

bool OnKey(void* client, const std::uint16_t* units, std::int32_t count, std::int16_t modifiers) {
  // An editor callback answers; false lets the host's editor handle the key.
  return Guarded(false, WarnOnError("type into a comment", ""), [&] {
    return static_cast<CVerdTextEditMgr*>(client)->HandleKey(units, count, modifiers);
  });
}

void OnEnd(void* client) {
  // An editor callback must not raise into the host; the edit ends either way, and the user hears
  // what was not kept.
  Guarded(false, TellUserOnError("keep the text typed into a comment", ""), [&] {
    static_cast<CVerdTextEditMgr*>(client)->EndEdit();
    return true;
  });
}

/// Marks the document's objects in use for its lifetime.
class ObjectsInUse {
 public:
  explicit ObjectsInUse(PDDoc doc) : file_(gHost.pdModel->FileOfDoc(doc)) {
    if (file_ != nullptr)
      previous_ = gHost.support->SetFileFlags(file_, kFileFlagObjectsInUse, kFileFlagObjectsInUse);
  }
  ~ObjectsInUse() {
    if (file_ != nullptr) gHost.support->SetFileFlags(file_, previous_, kFileFlagObjectsInUse);
  }
  ObjectsInUse(const ObjectsInUse&) = delete;
  ObjectsInUse& operator=(const ObjectsInUse&) = delete;

 private:
  SXFile file_;
  std::uint32_t previous_ = 0;
};

void OnBoundsChanged(void* client) {
  // An editor callback must not raise; the box follows the text at the next change.
  Guarded(false, WarnOnError("fit a comment's box to its text", ""), [&] {
    static_cast<CVerdTextEditMgr*>(client)->OnTextBoundsChanged();
    return true;
  });
}

}  // namespace

EditStart::EditStart() { params.size = sizeof(VerdAnnotEditParams); }

EditStart::~EditStart() {
  if (spans != nullptr) gHost.sxExtra->DestroyCabinet(spans);
}

void EditStart::TakeTextOf(CPDAnnot& annot) {
  if (spans != nullptr) gHost.sxExtra->DestroyCabinet(spans);
  // The host reads "RC" while it agrees with "Contents", else "Contents".
  spans = gHost.coreTool->GetRichContents(annot.GetAnnotHandle());
  params.spans = spans;
}

CVerdTextEditMgr::CVerdTextEditMgr(CPDAnnot& annot, VXPageView pageView)
    : annot_(annot), pageView_(pageView) {
  callbacks_.size = sizeof(VerdAnnotEditCallbacks);
  callbacks_.HandleKey = &OnKey;
  callbacks_.EndEdit = &OnEnd;
  callbacks_.TextBoundsChanged = &OnBoundsChanged;
}

CVerdTextEditMgr::~CVerdTextEditMgr() {
  if (hostEdit_ != nullptr) gHost.textServices->EndAnnotEdit(hostEdit_);
}

void CVerdTextEditMgr::Begin() {
  start_.params.fontName = start_.fontName.get();
  start_.params.title = start_.title.get();
  hostEdit_ = gHost.textServices->BeginAnnotEdit(&start_.params, pageView_, annot_.GetAnnotHandle(),
                                                 &callbacks_, this);
}

void CVerdTextEditMgr::PlaceCaret(double x, double y) {
  if (hostEdit_ != nullptr) gHost.textServices->PlaceEditCaret(hostEdit_, x, y);
}

bool CVerdTextEditMgr::HandleKey(const std::uint16_t* units, std::int32_t count, std::int16_t) {
  if (count == 1 && units != nullptr && units[0] == kEscape) cancelled_ = true;
  return false;
}

void CVerdTextEditMgr::WriteBack(const std::function<void(CAgg& props)>& addProperties,
                                 const std::function<void()>& finally) {
  std::int32_t code = 0;
  {
    const ObjectsInUse inUse(annot_.GetDocument());
    code = CatchHostError([&] {
      CAgg spans;
      const SXCabinet typed = gHost.textServices->GetEditRichText(hostEdit_);
      if (typed != nullptr) {
        struct Destroy {
          SXCabinet cabinet;
          ~Destroy() { gHost.sxExtra->DestroyCabinet(cabinet); }
        } const owner{typed};
        spans.AssignCabinet(typed);
      }
      const bool empty = spans.GetKind() != kAggArray || spans.AsArray().size() == 0;
      if (empty) {
        // All text deleted: the annotation stays, without text.
        annot_.SetProperty(property_names::gContents.Get(),
                           CAgg(CHostText("", HostTextForm::kScript, 0)),
                           AnnotChange::kRecordAndStamp);
      } else if (gHost.textServices->IsEditModified(hostEdit_)) {
        CAgg props;
        props.AsAtomDict();
        props.EntryByAtom(property_names::gRichContents.Get()) = spans;
        addProperties(props);
        annot_.SetProperties(props, AnnotChange::kRecordAndStamp);
      }
    });
  }
  finally();
  if (code != 0) Reraise(code);
}

}  // namespace vidadi
