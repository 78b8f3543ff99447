// SHA-256 (FIPS 180-4): the digest the build stores of the payload, and the
// check the installer makes of the payload it carries before writing it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace setup {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(const void* data, std::size_t size);

// Whether the bytes have the digest written as 64 hexadecimal digits (either
// case; blanks and line ends around it, as a text file holds it, are allowed).
// Anything else written there never matches.
bool matchesDigest(const void* data, std::size_t size, std::string_view hexDigest);

}  // namespace setup
