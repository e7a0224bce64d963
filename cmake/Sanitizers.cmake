# VIDADI_SANITIZE turns on AddressSanitizer and UndefinedBehaviorSanitizer.
#
# The sanitizers' reports need file names and line numbers, not variables and types, so this
# build keeps only line tables (-g1, given after the build type's -g so it wins). Full debug
# information on every instrumented object and test program made the build tree too large.
option(VIDADI_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(VIDADI_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
