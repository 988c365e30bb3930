/*
 * Encrypts and decrypts byte payloads through OpenSSL's EVP interface and supplies the Base64, key
 * derivation and random bytes around it. Configure has to run before encryption: it stores one
 * copy of the settings in static state, and the key derived from them on first use serves later
 * calls. Decryption takes its password from the caller, while IV and salt still come from the held
 * settings. Base64Decode reports bad text as nullopt; the cipher paths turn their failures into
 * TqCryptoError.
 */
#include "game/publisher_sdk/tq_aes_utils.h"

#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace brassfang {

namespace {

constexpr int kIterations = 100;
constexpr size_t kKeyBytes = 32;
constexpr size_t kIvBytes = 16;

TqBytes Sha1(const TqBytes& data) {
  TqBytes out(SHA_DIGEST_LENGTH);
  SHA1(data.data(), data.size(), out.data());
  return out;
}

// Takes the oldest entry of OpenSSL's error queue and clears the rest, so leftovers cannot turn up
// in the message of a later failure.
std::string OpenSslErrorText(const char* what) {
  std::string text = what;
  unsigned long code = ERR_get_error();
  if (code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    text += ": ";
    text += buffer;
  }
  ERR_clear_error();
  return text;
}

// Lets unique_ptr free the context on the throwing paths of RunCipher too.
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }  // also clears it
};

// The name goes into the message to show which setting is bad. Blank text passes as zero bytes, so
// the IV's length is checked separately in RunCipher.
TqBytes DecodeSetting(const std::string& base64, const char* name) {
  std::optional<TqBytes> bytes = TqAESUtils::Base64Decode(base64);
  if (!bytes) throw TqCryptoError(std::string("加密配置") + name + "不是Base64文本");
  return *bytes;
}

// Runs the cipher with `key` (32 bytes) and the IV of the settings.
TqBytes RunCipher(bool encrypt, const TqBytes& input, const TqBytes& key, const std::string& ivBase64) {
  TqBytes iv = DecodeSetting(ivBase64, "iv");
  // EVP takes the IV as a bare pointer and reads 16 bytes from it, so a shorter one would be read
  // past its end.
  if (iv.size() != kIvBytes) throw TqCryptoError("加密配置iv长度必须为16字节");
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw TqCryptoError(OpenSslErrorText("EVP_CIPHER_CTX_new"));
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    throw TqCryptoError(OpenSslErrorText("EVP_CipherInit_ex"));
  // PKCS#7 padding is the default of EVP.
  TqBytes out(input.size() + EVP_MAX_BLOCK_LENGTH);
  // The extra block in the buffer makes room for padding: 16 input bytes encrypt to 32, because a
  // full last block gains a whole block of padding.
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw TqCryptoError(OpenSslErrorText("EVP_CipherUpdate"));
  int tail = 0;
  // Writes the last block right behind the earlier output. On decryption it also checks the
  // padding, so a wrong key normally shows up here and not in the update call.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
    throw TqCryptoError(OpenSslErrorText(encrypt ? "EVP_CipherFinal_ex" : "解密失败（填充或密钥错误）"));
  // Trims the buffer to what was produced: encrypting 5 bytes gives 0 from the update and 16 from
  // the final call.
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

// The key of `settings`, derived on first use and kept with them.
const TqBytes& KeyOf(const TqSdkSettings& settings) {
  // Empty means not derived yet, which works because DeriveKey returns 32 bytes every time. The
  // returned reference lasts until the next Configure or Forget.
  if (settings.derivedKey.empty())
    settings.derivedKey = TqAESUtils::DeriveKey(settings.aesPassword, DecodeSetting(settings.aesSaltBase64, "salt"));
  return settings.derivedKey;
}

}  // namespace

void TqAESUtils::Configure(const TqSdkSettings& settings) {
  _settings.reset();  // destroyed, so wiped, rather than overwritten in place
  _settings.emplace(settings);
  _settings->derivedKey.clear();  // derived again from these settings when first needed
}

void TqAESUtils::Forget() { _settings.reset(); }

void TqAESUtils::ResetForTests() { Forget(); }

const std::string& TqAESUtils::DecryptKey() {
  // Gives the returned reference something to point at when no settings are held.
  static const std::string none;
  return _settings ? _settings->aesPassword : none;
}

std::string TqAESUtils::AESEncrypt(const std::string& EncryptString) {
  // The bytes are copied as they stand. An empty string is refused by the byte overload, which
  // throws.
  TqBytes plain(EncryptString.begin(), EncryptString.end());
  return Base64Encode(AESEncrypt(plain));
}

TqBytes TqAESUtils::AESEncrypt(const TqBytes& EncryptByte) {
  if (EncryptByte.empty()) throw TqCryptoError("明文不得为空");
  if (!_settings || _settings->aesPassword.empty()) throw TqCryptoError("密钥不得为空");
  return RunCipher(true, EncryptByte, KeyOf(*_settings), _settings->aesIvBase64);
}

TqBytes TqAESUtils::AESDecrypt(const TqBytes& DecryptByte, const std::string& DecryptKey) {
  if (DecryptByte.empty()) throw TqCryptoError("密文不得为空");
  if (DecryptKey.empty()) throw TqCryptoError("密钥不得为空");
  // With no settings held the IV is empty text, and the call ends in RunCipher's IV length error.
  const std::string ivBase64 = _settings ? _settings->aesIvBase64 : std::string();
  // The configured password reuses the kept key and saves the repeated hashing.
  if (_settings && DecryptKey == _settings->aesPassword) return RunCipher(false, DecryptByte, KeyOf(*_settings), ivBase64);
  // Another password than the settings' one: its key is derived for this call and wiped after.
  TqBytes key = DeriveKey(DecryptKey, DecodeSetting(_settings ? _settings->aesSaltBase64 : std::string(), "salt"));
  // A destructor does the wiping so that it also happens when RunCipher throws. The guard is
  // declared after the key, so it runs while the key's memory still exists.
  struct Wipe {
    TqBytes& key;
    ~Wipe() { OPENSSL_cleanse(key.data(), key.size()); }
  } wipe{key};
  return RunCipher(false, DecryptByte, key, ivBase64);
}

TqBytes TqAESUtils::DeriveKey(const std::string& password, const TqBytes& salt) {
  // T1 = SHA-1(P || S), Tn = SHA-1(Tn-1) up to T99; the first 20 key bytes are SHA-1(T99), and
  // each further block k is SHA-1(ASCII k || T99).
  TqBytes t(password.begin(), password.end());
  t.insert(t.end(), salt.begin(), salt.end());
  t = Sha1(t);
  // n runs from 2 to 99, 98 hashes after the first, which leaves T99 in t. The hash on the next
  // line is the hundredth.
  for (int n = 2; n < kIterations; ++n) t = Sha1(t);
  TqBytes key = Sha1(t);
  // The key starts with 20 bytes and block 1 brings it to 40, so the loop runs once; the resize
  // then drops the last 8.
  for (int block = 1; key.size() < kKeyBytes; ++block) {
    // The counter is hashed as decimal text, so block 1 contributes the character '1', not a byte
    // of value 1.
    std::string prefix = std::to_string(block);
    TqBytes input(prefix.begin(), prefix.end());
    input.insert(input.end(), t.begin(), t.end());
    TqBytes more = Sha1(input);
    key.insert(key.end(), more.begin(), more.end());
  }
  key.resize(kKeyBytes);
  // The whole key can be rebuilt from T99, so it is wiped as well.
  OPENSSL_cleanse(t.data(), t.size());
  return key;
}

TqBytes TqAESUtils::RandomBytes(size_t count) {
  TqBytes out(count);
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
    throw TqCryptoError(OpenSslErrorText("RAND_bytes"));
  return out;
}

std::string TqAESUtils::Base64Encode(const TqBytes& bytes) {
  if (bytes.empty()) return {};
  // Four characters for each started group of three bytes: 5 bytes give 4 * (7 / 3) = 8.
  // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<TqBytes> TqAESUtils::Base64Decode(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text is valid and decodes to zero bytes; callers must tell that apart from nullopt.
  if (first == std::string::npos) return TqBytes{};
  size_t last = text.find_last_not_of(" \t\r\n");
  std::string s = text.substr(first, last - first + 1);
  if (s.size() % 4 != 0) return std::nullopt;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    // '=' may stand only in the last two places, and in the last but one only if the last is '='
    // too: "QQ==" passes, "QQ=A" does not.
    bool pad = c == '=' && i >= s.size() - 2 && (i == s.size() - 1 || s[s.size() - 1] == '=');
    if (!alnum && c != '+' && c != '/' && !pad) return std::nullopt;
  }
  TqBytes out(s.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes, so "QQ==" reports 3; taking off its two '='
  // leaves the 1 real byte.
  size_t padding = 0;
  if (!s.empty() && s.back() == '=') ++padding;
  if (s.size() > 1 && s[s.size() - 2] == '=') ++padding;
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

}  // namespace brassfang
