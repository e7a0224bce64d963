// The plug-in's host call conventions against the live host: frames,
// errors, cached atoms and the resource context.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/resource_context.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/resource_files.h"
#include "tests/support/live_host.h"

namespace {

using vidadi::gHost;

// Checks how host errors cross between plug-in and host: which frame receives them, whether
// destructors run, and whether code and reason survive being caught and raised again. Guarded runs
// a body and returns a given failure value if an error is raised, while CatchHostError hands back
// the code so that the caller can clean up before Reraise. The later tests cover cached atoms, the
// scoped switch of the current resource file and the error for a missing resource folder. Every
// test calls LiveHost() first, as the calls need filled host tables.
TEST(HostCalls, HostErrorInsidePluginFrameInsideHostFrame) {
  verdant::testing::LiveHost();
  const verdant::StHostFrame hostFrame;
  int unwound = 0;
  std::int32_t reported = 0;
  struct Cleanup {
    int& count;
    ~Cleanup() { ++count; }
  };
  // The failure value is true and the body could only return false, so a true result proves that
  // the error path was taken.
  const bool result = vidadi::Guarded(
      true, [&](std::int32_t code) { reported = code; },
      [&] {
        // The destructor counts, which shows that raising an error unwinds the body's objects
        // instead of jumping over them.
        const Cleanup cleanup{unwound};
        gHost.core->RaiseError(kErrBadParameter);
        return false;
      });
  EXPECT_TRUE(result);  // the failure value
  EXPECT_EQ(reported, kErrBadParameter);
  EXPECT_EQ(unwound, 1);
  // The plug-in's frame is gone: the next error reaches the host's frame.
  EXPECT_THROW(verdant::RaiseError(kErrGeneral, "outer"), verdant::HostError);
}

TEST(HostCalls, CleanUpThenReraise) {
  verdant::testing::LiveHost();
  bool restored = false;
  const bool result = vidadi::Guarded(false, [&] {
    const std::int32_t kept = vidadi::CatchHostError([] {
      gHost.core->AtomText(static_cast<SXAtom>(0x7FFFFFF0));  // never interned
    });
    restored = true;
    // The error leaves the body here, so the return below is not reached and Guarded gives its
    // failure value, false.
    vidadi::Reraise(kept);
    return true;
  });
  EXPECT_FALSE(result);
  EXPECT_TRUE(restored);
  // The code can still be read from the host after Guarded has handled the error.
  EXPECT_EQ(gHost.core->CurrentErrorCode(), kErrBadParameter);
}

TEST(HostCalls, AReasonTravelsWithItsErrorThroughCleanUpAndReraise) {
  verdant::testing::LiveHost();
  // The plug-in's own reason, and the host's, each stay with their error when it is raised again.
  struct Case {
    const char* raisedBy;
    std::function<void()> raise;
    std::int32_t code;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"the plug-in", [] { vidadi::RaiseHostError(kErrBadParameter, "the comment is on no page"); },
       kErrBadParameter, "the comment is on no page"},
      {"the host", [] { gHost.core->AtomText(static_cast<SXAtom>(0x7FFFFFF0)); }, kErrBadParameter,
       ""},
  };
  for (const Case& c : cases) {
    std::string seen;
    std::int32_t reported = 0;
    vidadi::Guarded(
        false,
        [&](std::int32_t code) {
          reported = code;
          // The text is fetched inside the handler, while the error is being reported.
          seen = vidadi::HostErrorText(code);
        },
        [&] {
          const std::int32_t kept = vidadi::CatchHostError(c.raise);
          vidadi::Reraise(kept);
          return true;
        });
    EXPECT_EQ(reported, c.code) << c.raisedBy;
    // An empty expected reason means that the host words it itself, so only the check against the
    // generic text applies.
    if (!c.reason.empty()) {
      EXPECT_EQ(seen, c.reason) << c.raisedBy;
    }
    // The text "host error" with the number is what remains when no reason is known, so meeting it
    // means the reason was dropped on the way.
    EXPECT_NE(seen, "host error " + std::to_string(c.code))
        << c.raisedBy << ": the reason was lost";
  }
}

TEST(HostCalls, CachedAtomsSharingAKeyResolveToOneAtom) {
  verdant::testing::LiveHost();
  static vidadi::CachedAtom first("CachedAtomKey");
  static vidadi::CachedAtom second("CachedAtomKey");
  // Constructing the objects does not intern the key; the first Get() does. This check must
  // therefore come before any Get(), and no other code may intern the same key earlier.
  EXPECT_EQ(verdant::FindAtom("CachedAtomKey"), kNullAtom);
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_STREQ(verdant::AtomText(first.Get()), "CachedAtomKey");
}

TEST(HostCalls, ResourceContextMakesThePluginResourcesCurrentForAScope) {
  verdant::testing::LiveHost();
  const std::filesystem::path folder = verdant::testing::BuildFolder() / "share" / "vidadi";
  // The folder has to exist before the plug-in's resources are opened, as a missing one raises an
  // error.
  std::filesystem::create_directories(folder);
  const std::int16_t outside = gHost.support->CurrentResourceFile();
  {
    const vidadi::StVerdResourceContext context;
    const std::int16_t plugin = vidadi::PluginResourceFile();
    EXPECT_GT(plugin, 0);
    // Asking again gives the same file number.
    EXPECT_EQ(vidadi::PluginResourceFile(), plugin);
    EXPECT_EQ(gHost.support->CurrentResourceFile(), plugin);
    EXPECT_EQ(verdant::CurrentResourceFolder(), folder);
    {
      const vidadi::StVerdResourceContext host(0);  // 0 changes nothing
      EXPECT_EQ(gHost.support->CurrentResourceFile(), plugin);
    }
    // The constructor raises, so its destructor never runs and cannot restore anything. The
    // current file must be unchanged when the error leaves.
    EXPECT_FALSE(vidadi::Guarded(false, [] {
      const vidadi::StVerdResourceContext broken(999);  // never opened: raises
      return true;
    }));
    EXPECT_EQ(gHost.support->CurrentResourceFile(), plugin);
  }
  EXPECT_EQ(gHost.support->CurrentResourceFile(), outside);
}

TEST(HostCalls, MissingResourceFolderIsAClearFileError) {
  verdant::testing::LiveHost();
  VerdBundle bundle = verdant::MakeBundle("/nonexistent", "/nonexistent/share/x");
  try {
    const verdant::StHostFrame frame;
    verdant::OpenResourceMap(bundle);
    // Reached only if opening the missing folder raised no error.
    FAIL();
  } catch (const verdant::HostError& error) {
    EXPECT_EQ(error.code(), kFileErrorBase + 2);
    EXPECT_NE(error.detail().find("/nonexistent/share/x"), std::string::npos);
  }
}

}  // namespace
