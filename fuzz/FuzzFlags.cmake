# The content readers' fuzz target needs a build of its own, with clang: every library is
# instrumented for libFuzzer's coverage and checked by the address and undefined-behaviour
# sanitizers, e.g.
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSPELLWAY_FUZZ=ON -DSPELLWAY_BENCH=OFF
# (scripts/fuzz.sh does this). Included before any target is made, so that the flags reach all.
option(SPELLWAY_FUZZ "Build the fuzz targets with clang's libFuzzer" OFF)
if(SPELLWAY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SPELLWAY_FUZZ needs clang, whose libFuzzer drives the fuzz targets")
  endif()
  # clang 14 cannot emit the coverage of a coroutine together with the function-type check.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
