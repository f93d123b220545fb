# libFuzzer programs for the readers of outside data (fuzz/), off by default. They need clang:
# fuzz/run.sh configures a separate build with clang++-14 and this option on.
option(VOXTERA_FUZZ "Build the libFuzzer programs in fuzz/ (clang only)" OFF)
if(VOXTERA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VOXTERA_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  # Every source gets the coverage instrumentation and the sanitizers; only the fuzz programs link
  # libFuzzer's main (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The libraries the fuzz programs link are named before they exist, which is fine: links resolve at the end.
  add_subdirectory(${PROJECT_SOURCE_DIR}/fuzz ${PROJECT_BINARY_DIR}/fuzz)
elseif(VOXTERA_TESTS)
  # Without the option the fuzz programs are still compiled (not linked) with the tests, so that a change
  # to the code they call cannot leave them broken until the next fuzzing run.
  add_subdirectory(${PROJECT_SOURCE_DIR}/fuzz ${PROJECT_BINARY_DIR}/fuzz)
endif()
