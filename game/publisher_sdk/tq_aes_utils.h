#pragma once
// Payload encryption of the publisher protocol: AES-256-CBC with PKCS#7 padding. The key is
// derived from a password and a salt with SHA-1 (100 iterations, extended past one hash length
// by counter-prefixed hashes); password, IV and salt come from the SDK settings, and the derived
// key is kept with them (and wiped with them), never in a process-wide cache.
//
// This is the one SDK service that raises errors: TqCryptoError carries the message the protocol
// defines ("明文不得为空", "密文不得为空", "密钥不得为空") or the cryptographic failure.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/publisher_sdk/tq_sdk_settings.h"

namespace brassfang {

class TqCryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TqBytes = std::vector<uint8_t>;

class TqAESUtils {
 public:
  /// Keeps a copy of the settings (password, IV, salt) for every later call; the SDK start reads
  /// them from the settings file. The settings held before are wiped.
  static void Configure(const TqSdkSettings& settings);
  /// Wipes and drops the settings held (the SDK stops): encryption refuses from then on.
  static void Forget();
  /// The settings held, with the key derived from them once it was needed; nullptr when none.
  static const TqSdkSettings* settings() { return _settings ? &*_settings : nullptr; }
  /// The password of the settings (`DecryptKey`), empty until configured.
  static const std::string& DecryptKey();

  /// Base64 text of the cipher text of the string's UTF-8 bytes.
  static std::string AESEncrypt(const std::string& EncryptString);
  /// The cipher text of `EncryptByte` with the configured password.
  static TqBytes AESEncrypt(const TqBytes& EncryptByte);
  /// The plain bytes of `DecryptByte`, with the key derived from `DecryptKey`.
  static TqBytes AESDecrypt(const TqBytes& DecryptByte, const std::string& DecryptKey);

  /// The 32-byte key derived from `password` and `salt`.
  static TqBytes DeriveKey(const std::string& password, const TqBytes& salt);

  static std::string Base64Encode(const TqBytes& bytes);
  /// Strict decode (whitespace around the text is ignored); nullopt when not Base64.
  static std::optional<TqBytes> Base64Decode(const std::string& text);

  /// `count` bytes from the system's cryptographic random source.
  static TqBytes RandomBytes(size_t count);

  /// Forgets the configuration (tests).
  static void ResetForTests();

 private:
  static inline std::optional<TqSdkSettings> _settings;
};

}  // namespace brassfang
