#pragma once
// CSpellCheckModule: registers the plug-in's two clients with the host's
// spell checker ("Spell") at the end of start-up: one offers the text of
// the selected comment, one the text of every comment, page by page,
// replies after the comment they answer. Without the table nothing is
// registered and start-up goes on.

#include <memory>
#include <vector>

#include "core/module/module.h"

struct SpellClient;
struct SpellTable;

namespace vidadi {

class SpellCheckData;

class CSpellCheckModule final : public CModule {
 public:
  CSpellCheckModule();
  ~CSpellCheckModule();

  bool Init() override;
  bool Term() override;

 private:
  struct Client;
  const SpellTable* table_ = nullptr;
  std::vector<std::unique_ptr<Client>> clients_;
};

/// The start-up step: makes the module (its Init runs with the others').
bool CreateSpellCheckModule();
/// The shutdown step: deletes it.
bool DestroySpellCheckModule();

}  // namespace vidadi
