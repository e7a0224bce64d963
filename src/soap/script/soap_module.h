#pragma once
// CSoapModule: publishes SOAP, Net and Net.SOAP in every script engine.

#include "core/module/module.h"

namespace vidadi::soap {

class CSoapModule : public CModule {
 public:
  bool Init() override;
};

/// Made by the init sequence, deleted by the shutdown sequence.
bool CreateSoapModule();
bool DestroySoapModule();

}  // namespace vidadi::soap
