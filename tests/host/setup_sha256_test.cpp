// The payload's check: SHA-256 against the published test vectors, around the
// padding's block boundaries, and the stored digest compared as the build
// writes it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "setup/core/sha256.h"

namespace setup {
namespace {

// Writes each byte as two lowercase hex digits, high nibble first, so 0xab becomes "ab" and a
// 32-byte digest becomes 64 characters, the form the published vectors are written in.
std::string hex(const Sha256Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

struct VectorRow {
  std::string message;
  const char* digest;
};

TEST(Sha256, KnownVectors) {
  const VectorRow rows[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // 112 bytes, two blocks before the padding.
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
       "opqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // On a failure the size is printed rather than the message, since the last row's message is a
  // million bytes long.
  for (const VectorRow& row : rows) {
    EXPECT_EQ(hex(sha256(row.message.data(), row.message.size())), row.digest)
        << row.message.size() << " bytes";
  }
}

TEST(Sha256, StoredDigestMatchesOnlyTheSameBytes) {
  // 619008 bytes are exactly 9672 blocks of 64 bytes, so SHA-256's padding and length fill a block
  // of their own.
  std::string payload(619008, '\0');
  // Fills the payload with a varying pattern rather than one repeated byte; the cast keeps each
  // value's low eight bits.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7 + i / 251);
  const std::string stored = hex(sha256(payload.data(), payload.size()));
  EXPECT_TRUE(matchesDigest(payload.data(), payload.size(), stored));
  std::string upper = stored;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // matchesDigest has to ignore letter case and the blanks and line end around the digest text.
  EXPECT_TRUE(matchesDigest(payload.data(), payload.size(), "  " + upper + "\r\n"))
      << "either case, with the blanks a text file may hold";

  std::string flipped = payload;
  flipped[payload.size() / 2] ^= 0x01;
  EXPECT_FALSE(matchesDigest(flipped.data(), flipped.size(), stored)) << "one bit changed";
  // The same bytes less the last one give another digest, so the stored text must not match.
  EXPECT_FALSE(matchesDigest(payload.data(), payload.size() - 1, stored)) << "one byte short";
  // 63 digits are a prefix of the right digest yet must not match: the whole 64-digit text is
  // needed.
  EXPECT_FALSE(matchesDigest(payload.data(), payload.size(), stored.substr(0, 63)));
  EXPECT_FALSE(matchesDigest(payload.data(), payload.size(), ""));
  std::string notHex = stored;
  // The text stays 64 characters long, so only the non-hex 'g' can make this match fail.
  notHex[10] = 'g';
  EXPECT_FALSE(matchesDigest(payload.data(), payload.size(), notHex));
}

}  // namespace
}  // namespace setup
