// Vidadi.so is the plug-in's libraries linked into one shared object; its
// entry point VerdPluginMain lives in plugin_entry.cpp.
