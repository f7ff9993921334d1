/*
 * Checks the hashing, encryption, encoding and random helpers against published vectors, round
 * trips and malformed input. Binary results are turned into lower-case hex so they compare as
 * text. The failure tests also fix the kind of exception: wrong key or vector sizes give an
 * invalid argument, while data that cannot be decrypted or decoded gives a runtime error.
 */
#include "engine/Crypto/Aes256Cbc.h"
#include "engine/Crypto/Base64.h"
#include "engine/Crypto/HmacSha256.h"
#include "engine/Crypto/RandomBytes.h"
#include "engine/Crypto/Sha256.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    // Reads two digits per byte, so "0b0c" gives 11 and 12. An odd last digit is dropped, and a
    // pair that does not start with a hex digit makes std::stoi throw.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

} // namespace

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(ToHex(Sha256::Digest("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ToHex(Sha256::Digest("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The text and byte overloads must hash the same bytes, without counting a terminating zero.
    EXPECT_EQ(Sha256::Digest(AsBytes("abc")), Sha256::Digest("abc"));
}

TEST(HmacSha256Test, KnownMacs) {
    // RFC 4231, test cases 1 and 2.
    EXPECT_EQ(ToHex(HmacSha256::Compute(Bytes(20, 0x0b), AsBytes("Hi There"))),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    // This key is far shorter than the hash's 64-byte block, so HMAC fills it up with zeros.
    EXPECT_EQ(ToHex(HmacSha256::Compute(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Aes256CbcTest, MatchesPublishedVectorAndAddsAFullPaddingBlock) {
    // NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt); PKCS#7 adds one whole block to aligned input.
    Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                          "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    Bytes cipher = Aes256Cbc::Encrypt(key, iv, plain);
    // 64 bytes of plain text become 80. This is an assertion because taking the first 64 bytes of
    // a shorter result would be undefined.
    ASSERT_EQ(cipher.size(), plain.size() + Aes256Cbc::BLOCK_SIZE);
    EXPECT_EQ(ToHex(ByteView(cipher).first(plain.size())),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    EXPECT_EQ(Aes256Cbc::Decrypt(key, iv, cipher), plain);
}

TEST(Aes256CbcTest, RoundTripsEveryLengthAroundABlock) {
    Bytes key(32, 7);
    Bytes iv(16, 9);
    // The lengths sit on both sides of the 16-byte boundaries: 15 bytes fit one block with one
    // byte of padding, while 16 bytes need a second block and give 32.
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        Bytes plain(length, 0xA5);
        Bytes cipher = Aes256Cbc::Encrypt(key, iv, plain);
        EXPECT_EQ(cipher.size() % Aes256Cbc::BLOCK_SIZE, 0u) << length;
        // Strictly greater, even for length 0, because padding adds at least one byte.
        EXPECT_GT(cipher.size(), length);
        EXPECT_EQ(Aes256Cbc::Decrypt(key, iv, cipher), plain) << length;
    }
}

TEST(Aes256CbcTest, WrongKeyOrDamagedCipherTextThrows) {
    Bytes key(32, 1);
    Bytes iv(16, 2);
    Bytes cipher = Aes256Cbc::Encrypt(key, iv, AsBytes("{\"Coin\": 10}"));
    Bytes wrongKey(32, 3);
    Bytes truncated(cipher.begin(), cipher.end() - 1);
    Bytes damagedLastBlock = cipher;
    // The text is 12 bytes, so it fills one block with four bytes of padding. Changing one cipher
    // byte garbles that whole block, padding included.
    damagedLastBlock.back() ^= 0x5A;
    // CBC carries no checksum, so a wrong key shows through the padding. The fixed keys make this
    // repeatable; other values could by chance decrypt to a valid ending.
    EXPECT_THROW(Aes256Cbc::Decrypt(wrongKey, iv, cipher), std::runtime_error);
    EXPECT_THROW(Aes256Cbc::Decrypt(key, iv, truncated), std::runtime_error);
    EXPECT_THROW(Aes256Cbc::Decrypt(key, iv, damagedLastBlock), std::runtime_error);
    // Even empty text encrypts to one block, so empty cipher text cannot come from Encrypt.
    EXPECT_THROW(Aes256Cbc::Decrypt(key, iv, Bytes{}), std::runtime_error);
}

TEST(Aes256CbcTest, KeyAndVectorSizesAreChecked) {
    // A 16-byte key would suit AES-128 but is refused here, where keys are 32 bytes and vectors
    // 16.
    EXPECT_THROW(Aes256Cbc::Encrypt(Bytes(16), Bytes(16), Bytes{}), std::invalid_argument);
    EXPECT_THROW(Aes256Cbc::Encrypt(Bytes(32), Bytes(8), Bytes{}), std::invalid_argument);
    // The cipher text has a valid length, so the key size is what the error is about.
    EXPECT_THROW(Aes256Cbc::Decrypt(Bytes(31), Bytes(16), Bytes(16)), std::invalid_argument);
}

TEST(Base64Test, EncodesAndDecodesPublishedVectors) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> CASES[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : CASES) {
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        EXPECT_EQ(ToText(Base64::Decode(encoded)), plain);
    }
}

TEST(Base64Test, AllByteValuesRoundTripOnOneLine) {
    Bytes all;
    // Counts with an int, since a byte would wrap from 255 to 0 and never end the loop.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    std::string text = Base64::Encode(all);
    // 256 bytes encode to 344 characters, long enough for an encoder that wraps lines to show it.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Test, StrictDecodingRejectsAnythingButPaddedStandardText) {
    const char* INVALID[] = {
        "Zg",          // padding missing
        "Zg=",         // padding short
        "Z===",        // too much padding
        "====",
        "Zm=v",        // padding inside
        "Zm9v====",    // a group of padding only
        "Zm9v\n",      // line break
        " Zm9v",       // whitespace
        "Zm9v!A==",    // outside the alphabet
        "Zm9-",        // URL-safe alphabet
        "Zm9_",
    };
    // The text is printed on failure, since the loop would otherwise not tell which entry was
    // accepted.
    for (const char* text : INVALID) EXPECT_THROW(Base64::Decode(text), std::runtime_error) << text;
}

TEST(RandomBytesTest, GivesTheSizeAskedAndDiffersEachTime) {
    EXPECT_TRUE(RandomBytes::Generate(0).empty());
    Bytes first = RandomBytes::Generate(16);
    Bytes second = RandomBytes::Generate(16);
    EXPECT_EQ(first.size(), 16u);
    // Two equal draws of 16 random bytes have a chance of 1 in 2^128, so this does not fail by
    // luck.
    EXPECT_NE(first, second);
}
