# VIDADI_SANITIZE turns on AddressSanitizer and UndefinedBehaviorSanitizer.
option(VIDADI_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(VIDADI_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
