#pragma once
// Whether the binaries carry AddressSanitizer, whose shadow memory and
// quarantine of freed blocks change how much memory a process maps.
inline constexpr bool kAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif
