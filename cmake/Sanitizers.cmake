# VIDADI_SANITIZE turns on AddressSanitizer and UndefinedBehaviorSanitizer.
#
# This build is kept small: the reports need file names and line numbers, not variables and
# types, so only line tables are kept (-g1, given after the build type's -g so it wins); -O1
# drops the unoptimised code's bulk without hiding faults; and the programs keep only the
# functions they reach (the test programs share the code as two libraries). With the
# sanitizers' instrumentation, GCC's maybe-uninitialized analysis reports false positives inside
# the standard library (std::regex, std::function), so that one warning is off here.
option(VIDADI_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(VIDADI_SANITIZE)
  # Not the vptr check: our objects now export the inline standard-library functions they hold
  # (default visibility, for the test programs' shared libraries), so system libraries such as
  # JavaScriptCore call our instrumented copies on their own objects, whose types it cannot see.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer
                      -fno-sanitize-recover=all -g1 -O1 -ffunction-sections -fdata-sections
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined -Wl,--gc-sections)
endif()
