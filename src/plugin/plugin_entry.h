#pragma once
// The plug-in's exported entry point, for hosts that link the plug-in in.

#include "verd_plugin.h"

extern "C" bool VerdPluginMain(std::uint32_t hostHandshakeVersion, std::uint32_t* handshakeVersion,
                               PluginSetupProc* setup, PluginMainData* data);
