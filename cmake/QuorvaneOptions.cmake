# Build options; all are off in a normal build.
#   QUORVANE_WERROR    warnings are errors (the test command turns it on)
#   QUORVANE_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer in every project target
#   QUORVANE_FUZZ      the libFuzzer targets of tests/fuzz; needs clang, and implies the two sanitizers
# The flags go on quorvane_common, so every library, test and program of the project gets them and
# nothing else (Qt stays as installed).
option(QUORVANE_WERROR "Treat compiler warnings as errors" OFF)
option(QUORVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUORVANE_FUZZ "Build the libFuzzer targets in tests/fuzz (clang only)" OFF)

if(QUORVANE_WERROR)
  target_compile_options(quorvane_common INTERFACE -Werror)
endif()

if(QUORVANE_SANITIZE OR QUORVANE_FUZZ)
  # Undefined behaviour stops the program at the first report, like a memory error does.
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(quorvane_common INTERFACE ${sanitizer_flags})
  target_link_options(quorvane_common INTERFACE ${sanitizer_flags})
endif()

if(QUORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORVANE_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback for libFuzzer in every library; only the fuzz targets link its main().
  target_compile_options(quorvane_common INTERFACE -fsanitize=fuzzer-no-link)
endif()
