// prefs_tool: inspect and edit a preferences store file from the command line.
//   prefs_tool FILE list
//   prefs_tool FILE get KEY
//   prefs_tool FILE set KEY int|float|string VALUE
//   prefs_tool FILE delete KEY
//   prefs_tool FILE delete-all
// Exit codes: 0 ok, 1 key missing (get), 2 usage or I/O error, 3 the store is damaged and no
// good backup was found (list and get; what they print is then what could be read: nothing).
// Writing commands repair such a store; the damaged file is kept beside it, named with the time.
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace {

constexpr int kOk = 0;
constexpr int kMissing = 1;
constexpr int kUsage = 2;
constexpr int kDamaged = 3;

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "prefs_tool: " << problem << "\n";
  std::cerr << "usage: prefs_tool FILE list\n"
               "       prefs_tool FILE get KEY\n"
               "       prefs_tool FILE set KEY int|float|string VALUE\n"
               "       prefs_tool FILE delete KEY\n"
               "       prefs_tool FILE delete-all\n";
  return kUsage;
}

bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

bool ParseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  if (errno != 0 || *end != '\0') return false;
  out = value;
  return true;
}

// A stored value as text; floats in the shortest form that reads back to the same float.
std::string ValueText(const engine::Preferences& store, const std::string& key) {
  std::string type = store.TypeName(key);
  if (type == "int") return std::to_string(store.GetInt(key));
  if (type == "float") {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, store.GetFloat(key));
    return std::string(buffer, result.ptr);
  }
  return store.GetString(key);
}

int Save(engine::Preferences& store) { return store.Save() ? kOk : kUsage; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) return Usage("missing arguments");
  // Log lines (damaged file, save failures) go to stderr so stdout stays machine-readable.
  engine::Log::SetSink([](engine::LogLevel, std::string_view line) { std::cerr << line << "\n"; });

  const std::string& file = args[0];
  const std::string& command = args[1];
  engine::Preferences store(file);

  if (command == "list" && args.size() == 2) {
    for (const std::string& key : store.Keys())
      std::cout << key << "\t" << store.TypeName(key) << "\t" << ValueText(store, key) << "\n";
    return store.damage().empty() ? kOk : kDamaged;
  }
  if (command == "get" && args.size() == 3) {
    if (!store.damage().empty()) return kDamaged;  // logged
    if (!store.HasKey(args[2])) {
      std::cerr << "prefs_tool: no key \"" << args[2] << "\"\n";
      return kMissing;
    }
    std::cout << ValueText(store, args[2]) << "\n";
    return kOk;
  }
  if (command == "set" && args.size() == 5) {
    const std::string& key = args[2];
    const std::string& type = args[3];
    const std::string& value = args[4];
    if (type == "int") {
      int v;
      if (!ParseInt(value, v)) return Usage("not a 32-bit integer: " + value);
      store.SetInt(key, v);
    } else if (type == "float") {
      float v;
      if (!ParseFloat(value, v)) return Usage("not a float: " + value);
      store.SetFloat(key, v);
    } else if (type == "string") {
      store.SetString(key, value);
    } else {
      return Usage("unknown type: " + type);
    }
    return Save(store);
  }
  if (command == "delete" && args.size() == 3) {
    store.DeleteKey(args[2]);
    return Save(store);
  }
  if (command == "delete-all" && args.size() == 2) {
    store.DeleteAll();
    return Save(store);
  }
  return Usage("unknown command or wrong number of arguments: " + command);
}
