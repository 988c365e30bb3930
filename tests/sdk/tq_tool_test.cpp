// The operators' command-line tool, run as a process (skipped when it has not been built).
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/sdk/sdk_fixture.h"

namespace brassfang {
namespace {

// Runs the tool as a child process and judges it by its exit status and printed text. Tool builds
// and runs the command line, and the fixture provides a temporary folder for the input files. The
// expected statuses are 0 for success, 1 for input that is refused and 2 for an unknown target.
struct ToolRun {
  int status;
  std::string out;
};

// The arguments pass through the shell, so special characters need quoting by the caller. Error
// output is merged into `out`, letting tests search both streams at once.
ToolRun Tool(const std::string& arguments) {
  std::string command = std::string(BRASS_BINARY_DIR "/tq_tool ") + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ToolRun r{-1, ""};
  if (!pipe) return r;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
  int status = pclose(pipe);
  // pclose returns a wait status, which holds an exit code only if the process ended normally;
  // otherwise -1 is reported, as when the pipe cannot be opened.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class TqToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here still runs TearDown with `dir` empty, which is why the removal there is
    // guarded.
    if (!std::filesystem::exists(BRASS_BINARY_DIR "/tq_tool")) GTEST_SKIP() << "tq_tool not built";
    dir = testing::MakeTempDir();
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  // Returns the full path so that a file can be written while the command line is being put
  // together.
  std::string Write(const std::string& name, const nlohmann::json& doc) {
    testing::WriteFile(dir + "/" + name, doc.dump());
    return dir + "/" + name;
  }
  std::string dir;
};

TEST_F(TqToolTest, ValidatesLikeTheSdk) {
  nlohmann::json section = testing::WechatSection();
  section.erase("reward_video_pos_id");
  ToolRun bad = Tool("validate --target wechat " + Write("bad.json", testing::LocalFile(section)));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("本地配置数据不包含‘reward_video_pos_id’字段，联系运营获取并配置"), std::string::npos);
  // The same file is fine for the editor, which needs none of the WeChat keys.
  EXPECT_EQ(Tool("validate --target editor " + dir + "/bad.json").status, 0);
  ToolRun noId = Tool("validate --target editor " + Write("noid.json", {{"test", nlohmann::json::object()}}));
  EXPECT_EQ(noId.status, 1);
  EXPECT_NE(noId.out.find("rn_app_id 未配置！组件不执行初始化！"), std::string::npos);
  // The target is refused whatever the file holds; x.json is never written.
  EXPECT_EQ(Tool("validate --target ios x.json").status, 2);
  EXPECT_EQ(Tool("validate --target android " BRASS_SOURCE_DIR "/data/resources/TqConfig/native_config.json").status, 0);
}

TEST_F(TqToolTest, EncryptsAndDecryptsWithTheSettings) {
  ToolRun enc = Tool("encrypt hello");
  EXPECT_EQ(enc.status, 0);
  // The exact text holds only while the default settings keep their AES values; changing those
  // means updating this string and the one below.
  EXPECT_EQ(enc.out, "a0PgLoY8ARzHp0QTDfKRbQ==\n");
  ToolRun dec = Tool("decrypt a0PgLoY8ARzHp0QTDfKRbQ==");
  EXPECT_EQ(dec.out, "hello\n");
  EXPECT_EQ(Tool("decrypt not-base64!").status, 1);
  std::string other = Write("settings.json", {{"sdk", {{"aes_password", "another-password"},
                                                       {"aes_iv", "T2pLm9QwXr5sYc3NvB8aHg=="},
                                                       {"aes_salt", "Wq7eRt0yUi4oPa6sDf1gHw=="}}}});
  // The same ciphertext under another password, IV and salt must end in an error status.
  ToolRun wrongKey = Tool("decrypt --settings " + other + " a0PgLoY8ARzHp0QTDfKRbQ==");
  EXPECT_EQ(wrongKey.status, 1);
}

}  // namespace
}  // namespace brassfang
