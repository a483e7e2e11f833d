# Builds everything with the address and undefined-behaviour sanitizers, so
# that any memory fault or undefined operation in a test fails the test.
option(YOL_SANITIZE "Build with -fsanitize=address,undefined" OFF)
option(YOL_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(YOL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(YOL_FUZZ)
  # Coverage for the fuzzer in all the code it drives, not only its targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
