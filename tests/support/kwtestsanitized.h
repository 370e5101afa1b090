#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KW_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KW_TEST_SANITIZED 1
#endif
#endif

namespace KwTest {
// Whether the program was built with AddressSanitizer (scripts/sanitize.sh): everything
// runs about ten times slower, and memory figures mean nothing.
#if defined(KW_TEST_SANITIZED)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
// How many times the time a timing check allows, under the sanitizers and without.
constexpr int slowdown = sanitized ? 20 : 1;
}
