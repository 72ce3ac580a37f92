# Warnings are errors-in-waiting: keep them at zero.
add_compile_options(-Wall -Wextra)
if(QX_WERROR)
  add_compile_options(-Werror)
endif()

# Results must be the same on every build: strict IEEE doubles, no fused multiply-add,
# no reassociation. x86-64 uses SSE2 for doubles by default.
add_compile_options(-ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  add_compile_options(-msse2 -mfpmath=sse)
endif()

if(QX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Data races between worker threads (the sweep runs one engine per thread); not together with
# the address sanitizer.
if(QX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Coverage feedback for libFuzzer in every library the fuzz targets link; the targets themselves
# add the fuzzer's main (fuzz/CMakeLists.txt).
if(QX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
