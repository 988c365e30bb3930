// Payload encryption with the settings of data/settings.json.
//
// Expected values were computed with the openssl command-line tool, not with this code:
//   SALT=$(echo -n Wq7eRt0yUi4oPa6sDf1gHw== | base64 -d | xxd -p)   # 5aaede46dd32522e283daeac0dfd601f
//   IV=$(echo -n T2pLm9QwXr5sYc3NvB8aHg== | base64 -d | xxd -p)     # 4f6a4b9bd4305ebe6c61cdcdbc1f1a1e
//   T=$( (echo -n qmbevkta90817263; echo -n $SALT | xxd -r -p) | openssl dgst -sha1 -binary | xxd -p)
//   for n in $(seq 2 99); do T=$(echo -n $T | xxd -r -p | openssl dgst -sha1 -binary | xxd -p); done
//   K1=$(echo -n $T | xxd -r -p | openssl dgst -sha1 -binary | xxd -p)
//   K2=$( (echo -n 1; echo -n $T | xxd -r -p) | openssl dgst -sha1 -binary | xxd -p | cut -c1-24)
//   echo -n "$PLAIN" | openssl enc -aes-256-cbc -K $K1$K2 -iv $IV -base64 -A
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/publisher_sdk/tq_aes_utils.h"
#include "game/publisher_sdk/tq_sdk_settings.h"

namespace brassfang {
namespace {

class AesTest : public ::testing::Test {
 protected:
  AesTest() {
    auto settings = TqSdkSettings::LoadFile(BRASS_SOURCE_DIR "/data/settings.json");
    EXPECT_TRUE(settings.has_value());
    if (settings) TqAESUtils::Configure(*settings);
  }
  ~AesTest() override { TqAESUtils::ResetForTests(); }
};

std::string Message(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const TqCryptoError& e) {
    return e.what();
  }
  return "<no error>";
}

TEST_F(AesTest, DerivedKeyMatchesTheIndependentDerivation) {
  TqBytes salt = *TqAESUtils::Base64Decode("Wq7eRt0yUi4oPa6sDf1gHw==");
  TqBytes key = TqAESUtils::DeriveKey("qmbevkta90817263", salt);
  std::string hex;
  for (uint8_t b : key) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  EXPECT_EQ(hex, "d3ee702829b33cefd4a1f03a8bb05672feb85b9514d3309eb3852176116cc027");
}

TEST_F(AesTest, KnownAnswersAndRoundTrip) {
  struct Case {
    std::string plain, cipherBase64;
  };
  const std::vector<Case> cases = {
      {"hello", "a0PgLoY8ARzHp0QTDfKRbQ=="},
      {"0123456789abcde", "pCkdcRINhYHqb5BRam9aqg=="},                       // 15 bytes -> 16
      {"0123456789abcdef", "AUtgIAJGYskxtYDoLy2XzBka4ZYQhgjbmyV7qxQ9Pv0="},  // 16 bytes -> 32
      {"{\"uid\":12,\"name\":\"测试\"}", "TrKKvujYe69+NN1ugmzUiMx0GRszIXGmA2w7DeQ+EZk="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(TqAESUtils::AESEncrypt(c.plain), c.cipherBase64);
    TqBytes cipher = *TqAESUtils::Base64Decode(c.cipherBase64);
    EXPECT_EQ(cipher.size() % 16, 0u);
    TqBytes plain = TqAESUtils::AESDecrypt(cipher, "qmbevkta90817263");
    EXPECT_EQ(std::string(plain.begin(), plain.end()), c.plain);
  }
}

TEST_F(AesTest, ErrorsCarryTheirMessages) {
  EXPECT_EQ(Message([] { TqAESUtils::AESEncrypt(std::string()); }), "明文不得为空");
  EXPECT_EQ(Message([] { TqAESUtils::AESDecrypt({}, "qmbevkta90817263"); }), "密文不得为空");
  EXPECT_EQ(Message([] { TqAESUtils::AESDecrypt({1, 2, 3}, ""); }), "密钥不得为空");
  TqBytes cipher = TqAESUtils::AESEncrypt(TqBytes{'a', 'b', 'c'});
  EXPECT_NE(Message([&] { TqAESUtils::AESDecrypt(cipher, "wrong-password!!"); }), "<no error>");
  // Without settings there is no password: encryption refuses instead of using a built-in one.
  TqAESUtils::ResetForTests();
  EXPECT_EQ(Message([] { TqAESUtils::AESEncrypt(std::string("x")); }), "密钥不得为空");
}

// The derived key lives with the settings the SDK holds, not in a cache of the process: it is
// wiped with them when the SDK forgets them, and a new configuration derives its own.
TEST_F(AesTest, TheKeyLivesWithTheSettingsAndIsWipedWithThem) {
  ASSERT_NE(TqAESUtils::settings(), nullptr);
  EXPECT_TRUE(TqAESUtils::settings()->derivedKey.empty());
  std::string cipher = TqAESUtils::AESEncrypt(std::string("hello"));
  EXPECT_EQ(cipher, "a0PgLoY8ARzHp0QTDfKRbQ==");
  TqBytes salt = *TqAESUtils::Base64Decode("Wq7eRt0yUi4oPa6sDf1gHw==");
  EXPECT_EQ(TqAESUtils::settings()->derivedKey, TqAESUtils::DeriveKey("qmbevkta90817263", salt));

  // Other settings: the key follows them (a cached key of the old password would not decrypt).
  TqSdkSettings other = *TqAESUtils::settings();
  other.aesPassword = "another-password-0";
  TqAESUtils::Configure(other);
  std::string otherCipher = TqAESUtils::AESEncrypt(std::string("hello"));
  EXPECT_NE(otherCipher, cipher);
  TqBytes plain = TqAESUtils::AESDecrypt(*TqAESUtils::Base64Decode(otherCipher), "another-password-0");
  EXPECT_EQ(std::string(plain.begin(), plain.end()), "hello");

  // Wiping overwrites the bytes where password and key were, not only the sizes.
  TqSdkSettings copy = *TqAESUtils::settings();
  const char* password = copy.aesPassword.data();
  size_t passwordSize = copy.aesPassword.size();
  const uint8_t* key = copy.derivedKey.data();
  size_t keySize = copy.derivedKey.size();
  ASSERT_EQ(keySize, 32u);
  copy.Cleanse();
  EXPECT_TRUE(copy.aesPassword.empty());
  EXPECT_TRUE(copy.derivedKey.empty());
  for (size_t i = 0; i < passwordSize; ++i) EXPECT_EQ(password[i], 0) << i;
  for (size_t i = 0; i < keySize; ++i) EXPECT_EQ(key[i], 0) << i;

  TqAESUtils::Forget();
  EXPECT_EQ(TqAESUtils::settings(), nullptr);
  EXPECT_EQ(Message([] { TqAESUtils::AESEncrypt(std::string("x")); }), "密钥不得为空");
}

TEST(Base64Test, StrictDecode) {
  EXPECT_EQ(TqAESUtils::Base64Decode("YWJj"), (TqBytes{'a', 'b', 'c'}));
  EXPECT_EQ(TqAESUtils::Base64Decode("YQ=="), (TqBytes{'a'}));
  EXPECT_FALSE(TqAESUtils::Base64Decode("YQ=").has_value());
  EXPECT_FALSE(TqAESUtils::Base64Decode("Y=Q=").has_value());
  EXPECT_FALSE(TqAESUtils::Base64Decode("YW*j").has_value());
}

}  // namespace
}  // namespace brassfang
