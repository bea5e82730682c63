// Marks a function to be built once per processor family it may run on (plain x86-64 and AVX2), the
// fitting build chosen when the program loads. Elsewhere the one ordinary build. Not under ThreadSanitizer:
// the chooser runs while the program is loaded, before the sanitizer's runtime is set up, and its
// instrumented entry then crashes every program at start.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define GFX_PER_PROCESSOR __attribute__((target_clones("avx2", "default")))
#else
#define GFX_PER_PROCESSOR
#endif
