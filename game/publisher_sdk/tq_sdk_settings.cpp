/*
 * Builds the SDK's settings from the "sdk" object of a JSON document. Load takes the text from the
 * engine's data files and LoadFile from a path; both pass it through FromText to FromJson, along
 * with the file name for error messages. A file that cannot be read or parsed gives nullopt,
 * whereas a missing or wrongly typed member is skipped and its field keeps the default.
 */
#include "game/publisher_sdk/tq_sdk_settings.h"

#include <openssl/crypto.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace brassfang {

// OPENSSL_cleanse overwrites the bytes in a way the compiler does not drop as a useless write. It
// has to come before clear(), which sets the size to 0 and would leave nothing to overwrite.
void TqSdkSettings::Cleanse() {
  OPENSSL_cleanse(aesPassword.data(), aesPassword.size());
  aesPassword.clear();
  OPENSSL_cleanse(derivedKey.data(), derivedKey.size());
  derivedKey.clear();
}

namespace {

void ReadString(const nlohmann::json& sdk, const char* key, std::string& out, const std::string& file) {
  auto it = sdk.find(key);
  // A missing member is normal and stays silent; only a wrong type is logged.
  if (it == sdk.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else {
    engine::Log::Error(file, ": $.sdk.", key, ": expected a string");
  }
}

std::optional<TqSdkSettings> FromText(const std::string& text, const std::string& file) {
  // The last argument turns exceptions off, so bad text comes back as a discarded value that must
  // be tested before use.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    engine::Log::Error(file, ": not valid JSON");
    return std::nullopt;
  }
  return TqSdkSettings::FromJson(doc, file);
}

}  // namespace

TqSdkSettings TqSdkSettings::FromJson(const nlohmann::json& settingsDocument, const std::string& fileForErrors) {
  TqSdkSettings s;
  if (!settingsDocument.is_object()) {
    engine::Log::Error(fileForErrors, ": expected an object");
    return s;
  }
  auto sdk = settingsDocument.find("sdk");
  // A document without the object is accepted as all defaults, with no log line.
  if (sdk == settingsDocument.end()) return s;
  if (!sdk->is_object()) {
    engine::Log::Error(fileForErrors, ": $.sdk: expected an object");
    return s;
  }
  ReadString(*sdk, "aes_password", s.aesPassword, fileForErrors);
  ReadString(*sdk, "aes_iv", s.aesIvBase64, fileForErrors);
  ReadString(*sdk, "aes_salt", s.aesSaltBase64, fileForErrors);
  if (auto it = sdk->find("http_timeout_seconds"); it != sdk->end()) {
    // Whole numbers pass too, so 5 and 5.0 both give 5 seconds, while "5" in quotes is logged and
    // ignored.
    if (it->is_number()) {
      s.httpTimeoutSeconds = it->get<float>();
    } else {
      engine::Log::Error(fileForErrors, ": $.sdk.http_timeout_seconds: expected a number");
    }
  }
  return s;
}

std::optional<TqSdkSettings> TqSdkSettings::Load(const engine::Resources& resources) {
  std::optional<std::string> text = resources.ReadDataFile("settings.json");
  if (!text) {
    engine::Log::Error(resources.DataPath("settings.json"), ": missing");
    return std::nullopt;
  }
  return FromText(*text, resources.DataPath("settings.json"));
}

std::optional<TqSdkSettings> TqSdkSettings::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error(path, ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return FromText(buffer.str(), path);
}

}  // namespace brassfang
