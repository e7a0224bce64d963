# VIDADI_FUZZ builds the parsers' fuzz targets (tests/fuzz) for libFuzzer, with AddressSanitizer
# and UndefinedBehaviorSanitizer, in a build tree of its own made with clang (`cmake --preset
# fuzz`). Every object gets the fuzzer's coverage, so what a target links is searched too; only
# the fuzz targets link libFuzzer's main. Without the option the same sources build as replay
# programs that run each target's corpus and regression inputs as ordinary tests.
option(VIDADI_FUZZ "Build the fuzz targets for libFuzzer (clang only)" OFF)
if(VIDADI_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VIDADI_FUZZ needs clang (CC=clang CXX=clang++, or the fuzz preset)")
  endif()
  if(VIDADI_SANITIZE)
    message(FATAL_ERROR "VIDADI_FUZZ brings its own sanitizers: leave VIDADI_SANITIZE off")
  endif()
  # Not the vptr check, for the reason given in Sanitizers.cmake. Warnings stay warnings here:
  # clang warns of things the project's compiler does not, and this tree is only for fuzzing.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr
                      -fno-sanitize-recover=all -fno-omit-frame-pointer -g1 -O1 -Wno-error)
  add_link_options(-fsanitize=address,undefined)
endif()
