#pragma once
// The kinds of comment store the collaboration manager knows: scripts
// register them (Collab.addVidadItore) with a name, a name for people, a
// settings text and two flags; one kind is the default. The default kind
// and every kind's settings are kept in the preferences ("Collab"/"Server"
// and "Collab"/"ServerSettings"), so that a kind registered again in a
// later run finds its settings.
//
// Owner: CVXCollabMgr. Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "verd_types.h"

namespace vidadi {

class CVidadItore;

/// Makes a store of a kind for a document and user; null when it cannot.
using StoreCreator =
    std::function<CVidadItore*(const std::string& kind, PDDoc doc, const std::string& user)>;

struct StoreKind {
  std::string name;
  std::string uiName;
  std::string settings;
  bool hidden = false;
  bool fsBased = false;
  bool noSettings = false;
  bool registered = false;  // false: only flags were set for the name
  StoreCreator create;
};

class CollabStoreKinds {
 public:
  /// Reads the saved default kind and settings.
  CollabStoreKinds();

  /// Registers a kind when it is new (the saved settings copied in; the
  /// default when the saved default names it or there is none yet).
  /// Answers the kind, or null for one already registered.
  StoreKind* Add(const std::string& name, const std::string& uiName, StoreCreator create,
                 bool hidden);
  /// The kind's entry, or null (`withUnregistered`: also flag-only entries).
  StoreKind* Find(const std::string& name, bool withUnregistered = false);
  /// An entry for flags, made for a name that has none.
  StoreKind& Entry(const std::string& name);

  std::optional<std::string> Settings(const std::string& name);
  /// Replaces a registered kind's settings and saves them; false for an
  /// unknown kind.
  bool SetSettings(const std::string& name, const std::string& settings);
  const std::string& DefaultKind() const { return defaultKind_; }
  /// Makes a registered kind the default and saves; false for an unknown one.
  bool SetDefaultKind(const std::string& name);
  /// The registered kinds in name order.
  std::vector<const StoreKind*> Kinds() const;
  /// Writes the default kind and the settings of every kind to the preferences.
  void Save();

 private:
  std::map<std::string, StoreKind> kinds_;
  std::string defaultKind_;
  std::string savedDefault_;
  std::map<std::string, std::string> savedSettings_;
};

}  // namespace vidadi
