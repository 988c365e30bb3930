// The preferences command-line tool: each command's output and exit code (0 ok, 1 key missing,
// 2 usage or I/O error), on a real store file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/platform/preferences.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
  int exitCode;
  std::string out;
};

// Runs the tool with `args` (already shell-quoted where needed), capturing stdout.
ToolRun Tool(const std::string& args) {
  std::string command = std::string(BRASS_BINARY_DIR) + "/prefs_tool " + args + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(PrefsTool, CommandsAndExitCodes) {
  if (!fs::exists(std::string(BRASS_BINARY_DIR) + "/prefs_tool"))
    GTEST_SKIP() << "prefs_tool is not built in " << BRASS_BINARY_DIR;
  fs::path folder = fs::temp_directory_path() / ("brass_prefs_tool_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const std::string file = (folder / "store.json").string();

  struct Step {
    std::string args;
    int exitCode;
    std::string out;
  };
  const Step steps[] = {
      {"set USER_DATA_DOLLAR int 250", 0, ""},
      {"set sound float 0.75", 0, ""},
      {"set 'CONFIG_CONTROLLER_SIZE' string '1/1.2/1/1'", 0, ""},
      {"set name string '中文 名字'", 0, ""},
      {"get USER_DATA_DOLLAR", 0, "250\n"},
      {"get sound", 0, "0.75\n"},
      {"get name", 0, "中文 名字\n"},
      {"get absent", 1, ""},
      {"list", 0,
       "CONFIG_CONTROLLER_SIZE\tstring\t1/1.2/1/1\nUSER_DATA_DOLLAR\tint\t250\n"
       "name\tstring\t中文 名字\nsound\tfloat\t0.75\n"},
      {"set big int 2147483648", 2, ""},
      {"set big int 12x", 2, ""},
      {"set f float abc", 2, ""},
      {"set k bool 1", 2, ""},
      {"set k int", 2, ""},
      {"frobnicate", 2, ""},
      {"delete sound", 0, ""},
      {"get sound", 1, ""},
      {"set USER_DATA_DOLLAR int -2147483648", 0, ""},
      {"get USER_DATA_DOLLAR", 0, "-2147483648\n"},
      {"delete-all", 0, ""},
      {"list", 0, ""},
  };
  for (const Step& step : steps) {
    ToolRun run = Tool("'" + file + "' " + step.args);
    EXPECT_EQ(run.exitCode, step.exitCode) << step.args;
    EXPECT_EQ(run.out, step.out) << step.args;
  }
  // The file the tool writes is an ordinary store file.
  Tool("'" + file + "' set coins int 7");
  EXPECT_EQ(engine::Preferences(file).GetInt("coins"), 7);

  // A damaged store with no good backup: reading says so by its exit code; a write repairs it
  // and keeps the damaged file beside it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "{\"format\":1,\"cou";
  fs::remove(file + ".bak");
  EXPECT_EQ(Tool("'" + file + "' list").exitCode, 3);
  EXPECT_EQ(Tool("'" + file + "' get coins").exitCode, 3);
  EXPECT_EQ(Tool("'" + file + "' set coins int 8").exitCode, 0);
  EXPECT_EQ(Tool("'" + file + "' list").exitCode, 0);
  int kept = 0;
  for (const auto& f : fs::directory_iterator(folder))
    kept += f.path().filename().string().find("store.json.damaged-") == 0 ? 1 : 0;
  EXPECT_EQ(kept, 1);

  EXPECT_EQ(Tool("").exitCode, 2);
  // A store that cannot be written: its folder is a plain file.
  EXPECT_EQ(Tool("'" + file + "/inside' set a int 1").exitCode, 2);
  fs::remove_all(folder);
}

}  // namespace
