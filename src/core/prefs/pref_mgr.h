#pragma once
// CVXPrefMgr: the plug-in's preference store. One object, made by its first
// user and destroyed at unload. It keeps the plug-in's own preferences
// (section "Vidadi", key "Prefs") in memory over their defaults and writes
// back only what differs from them; it reads and writes other host
// preferences by section, key and type code, and the host's numbered
// preferences by number; and it tells its observers of every write.
// Main thread only. Host errors of the preference operations travel to the
// caller.

#include <array>
#include <cstdint>
#include <set>

#include "core/agg/agg.h"
#include "verd_pref_ids.h"

namespace vidadi {

class AnnotModelOptions;

/// Type codes of ReadHostPref and WriteHostPref; other codes do nothing.
enum HostPrefType : std::int16_t {
  kHostPrefBool = 0,
  kHostPrefInt = 1,
  kHostPrefAtom = 2,
  kHostPrefDouble = 3,
  kHostPrefCText = 4,
  kHostPrefHostText = 5,
  kHostPrefCabinet = 8,
  kHostPrefIntAlt = 10,  // the same as kHostPrefInt
};

class CVXPrefMgr {
 public:
  class CVXPrefMgrObserver {
   public:
    virtual ~CVXPrefMgrObserver() = default;
    /// One of the plug-in's own preferences was set.
    virtual void OnValueChanged(const TextString* /*key*/) {}
    /// A numbered host preference was written through the store.
    virtual void OnHostPrefByIdChanged(std::uint8_t /*number*/) {}
    /// A host preference was written through the store by section and key.
    virtual void OnHostPrefChanged(const char* /*section*/, const char* /*key*/,
                                   std::int16_t /*type*/) {}
  };

  /// Numbers from here up read as empty values.
  static constexpr int kHostPrefCount = kVerdPrefIdCount;

  /// Makes the store (loading the stored preferences) unless it exists.
  static void CreateInstance();
  /// The store, made on first use.
  static CVXPrefMgr& Instance();
  /// Writes the changed preferences back and destroys the store (the unload
  /// step). False when writing failed; the store is gone either way.
  static bool DestroyInstance();
  static bool HasInstance();

  ~CVXPrefMgr();
  CVXPrefMgr(const CVXPrefMgr&) = delete;
  CVXPrefMgr& operator=(const CVXPrefMgr&) = delete;

  // ---- the plug-in's own preferences ----
  /// The key's entry, created empty when missing.
  CAgg& GetValue(const TextString* key);
  CAgg& GetValue(const char* key);
  /// Passes the value on to the annotation model for its keys, stores a
  /// copy and tells the observers.
  void SetValue(const TextString* key, const CAgg& value);
  void SetValue(const char* key, const CAgg& value);

  // ---- host preferences ----
  /// Reads into the scratch value, which the next read overwrites.
  CAgg& ReadHostPref(const char* section, const char* key, std::int16_t type);
  void WriteHostPref(const char* section, const char* key, std::int16_t type, const CAgg& value);
  /// A numbered preference in the scratch value; empty for numbers without
  /// a readable type and for numbers from kHostPrefCount up.
  CAgg& GetHostPrefById(std::uint8_t number);
  void SetHostPrefById(std::uint8_t number, const CAgg& value);

  void AddObserver(CVXPrefMgrObserver* observer) { observers_.insert(observer); }
  void RemoveObserver(CVXPrefMgrObserver* observer) { observers_.erase(observer); }

  /// The annotation model takes the values of its keys ("transparencyOK",
  /// "sideNotes", "printCommentPopups") now, at every creation of the store
  /// and at every write; null detaches it. Nobody here owns it.
  static void SetModelOptions(AnnotModelOptions* options);

  /// Writes the plug-in's own preferences that differ from the defaults
  /// (removing the stored entry when none do) and commits the section.
  void Save();

  /// One numbered preference's access: reads into or writes from the value.
  using Accessor = void (*)(CAgg& value, std::uint8_t number, bool read, VerdPrefType wire);
  struct Converter {
    Accessor access;
    VerdPrefType wire;  // the type the host's number holds
  };
  /// The access for a host type name, ignoring spaces and control bytes.
  static Converter ConverterForType(const char* typeName);
  /// The defaults of the own preferences, in their order.
  static void FillDefaults(CAgg& dict);

 private:
  CVXPrefMgr();

  void Load();
  void FillAccessors();
  void ApplyModelKeys();
  template <typename Call>
  void ForEachObserver(Call call);
  void ApplyKnownKey(const TextString* key, const CAgg& value);
  void NotifyValueChanged(const TextString* key);
  void NotifyHostPrefById(std::uint8_t number);
  void NotifyHostPrefChanged(const char* section, const char* key, std::int16_t type);

  std::array<Converter, kHostPrefCount> accessors_{};
  CAgg dict_;
  CAgg scratch_;
  std::set<CVXPrefMgrObserver*> observers_;
};

}  // namespace vidadi
