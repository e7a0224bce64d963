// libsecret keeps a few bytes of its D-Bus proxies' set-up until the
// process ends; nothing of ours. Its stacks end in glib unless the leak
// checker unwinds slowly, so these tests ask it to.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:secret_item_new_for_dbus_path\nleak:libsecret-1.so\n";
}
