#pragma once
// The SDK's settings: the "sdk" section of the game settings file (data/settings.json). The
// encryption password, initialisation vector and salt live here rather than in the code, so a
// deployment can change them without a rebuild.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Resources;
}

namespace brassfang {

struct TqSdkSettings {
  TqSdkSettings() = default;
  TqSdkSettings(const TqSdkSettings&) = default;
  TqSdkSettings& operator=(const TqSdkSettings&) = default;
  /// The password and the derived key are wiped from memory when the settings go.
  ~TqSdkSettings() { Cleanse(); }
  /// Wipes the password and the derived key now (both are then empty).
  void Cleanse();

  /// Password the cipher key is derived from (`DecryptKey`).
  std::string aesPassword;
  /// Base64 text of the 16-byte initialisation vector.
  std::string aesIvBase64;
  /// Base64 text of the 16-byte salt of the key derivation.
  std::string aesSaltBase64;
  /// HTTP time-out of the SDK's requests; below 0 the HTTP client's default.
  float httpTimeoutSeconds = -1;
  /// The cipher key derived from the password and the salt, once, by the first encryption with
  /// these settings (the derivation costs far more than the cipher). Empty until then.
  mutable std::vector<uint8_t> derivedKey;

  /// Reads the "sdk" object of a settings document. Missing members keep their defaults (empty,
  /// which makes encryption refuse with its "empty key" error); wrong types are logged.
  static TqSdkSettings FromJson(const nlohmann::json& settingsDocument, const std::string& fileForErrors);
  /// Reads "settings.json" under the data root; nullopt (logged) when it is missing or broken.
  static std::optional<TqSdkSettings> Load(const engine::Resources& resources);
  /// Reads a settings file by path (the operators' tool).
  static std::optional<TqSdkSettings> LoadFile(const std::string& path);
};

}  // namespace brassfang
