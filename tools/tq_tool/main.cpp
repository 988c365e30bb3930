// tq_tool: the operators' tool for the publisher configuration and payloads.
//
//   tq_tool validate --target editor|android|wechat FILE
//       Checks a configuration file the way the SDK does at start: for editor and wechat FILE is
//       the local file (TqConfig/configs.json), for android the native configuration. Prints the
//       SDK's own error lines; bad "ad_location_configs" entries (which the SDK skips) are
//       reported too. Exit 0 when the SDK would start, 1 when it would refuse, 2 on misuse.
//   tq_tool encrypt [--settings FILE] [TEXT]
//   tq_tool decrypt [--settings FILE] [BASE64]
//       Encrypts TEXT (or standard input, one trailing newline removed) to Base64, or decrypts
//       Base64 back to text, with the password, IV and salt of the settings file (default: the
//       game's data/settings.json).
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/publisher_sdk/tq_ad_types.h"
#include "game/publisher_sdk/tq_aes_utils.h"
#include "game/publisher_sdk/tq_config.h"
#include "game/publisher_sdk/tq_sdk_settings.h"
#include "game/publisher_sdk/tq_utils.h"

namespace {

using namespace brassfang;

int Usage() {
  std::cerr << "usage: tq_tool validate --target editor|android|wechat FILE\n"
               "       tq_tool encrypt [--settings FILE] [TEXT]\n"
               "       tq_tool decrypt [--settings FILE] [BASE64]\n";
  return 2;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Validate(const std::vector<std::string>& args) {
  std::string targetName, file;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--target" && i + 1 < args.size()) targetName = args[++i];
    else if (file.empty() && args[i].rfind("--", 0) != 0) file = args[i];
    else return Usage();
  }
  TqBuildTarget target;
  if (file.empty() || !ParseTqBuildTarget(targetName, target)) return Usage();
  std::optional<std::string> text = ReadFile(file);
  if (!text) {
    std::cerr << file << ": cannot be read\n";
    return 2;
  }
  TqUtils::SetTarget(target, true);
  TqCommonConfig config;
  TqConfigSource source = target == TqBuildTarget::Android ? LoadNativeConfigText(*text)
                                                           : LoadLocalConfigText(*text, target, config.otherConfig);
  std::vector<std::string> errors = source.errors;
  bool valid = source.config && ValidateTqConfig(*source.config, target, config, errors);
  for (const std::string& line : errors) std::cerr << line << "\n";
  if (!valid) {
    std::cerr << "本地配置验证失败，请先检查本地配置！\n";
    return 1;
  }
  // The SDK skips bad permission entries with an error line each; show them to the operator.
  if (source.config->contains("ad_location_configs")) {
    TqAdConfigTable table;
    table.Load((*source.config)["ad_location_configs"]);
  }
  std::cout << "OK " << TqBuildTargetName(target) << "\n";
  return 0;
}

int Crypt(bool encrypt, const std::vector<std::string>& args) {
  std::string settingsPath = BRASS_SOURCE_DIR "/data/settings.json";
  std::optional<std::string> input;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--settings" && i + 1 < args.size()) settingsPath = args[++i];
    else if (!input) input = args[i];
    else return Usage();
  }
  std::optional<TqSdkSettings> settings = TqSdkSettings::LoadFile(settingsPath);
  if (!settings) return 2;
  TqAESUtils::Configure(*settings);
  if (!input) {
    std::ostringstream all;
    all << std::cin.rdbuf();
    input = all.str();
    if (!input->empty() && input->back() == '\n') input->pop_back();
    if (!input->empty() && input->back() == '\r') input->pop_back();
  }
  try {
    if (encrypt) {
      std::cout << TqAESUtils::AESEncrypt(*input) << "\n";
    } else {
      std::optional<TqBytes> cipher = TqAESUtils::Base64Decode(*input);
      if (!cipher) {
        std::cerr << "input is not Base64 text\n";
        return 1;
      }
      TqBytes plain = TqAESUtils::AESDecrypt(*cipher, TqAESUtils::DecryptKey());
      std::cout << std::string(plain.begin(), plain.end()) << "\n";
    }
  } catch (const TqCryptoError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "validate") return Validate(args);
  if (command == "encrypt") return Crypt(true, args);
  if (command == "decrypt") return Crypt(false, args);
  return Usage();
}
