// A process killed at any moment of a save must leave a store that loads, holding at least the
// last save that completed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace fs = std::filesystem;

namespace {

// Child: load the store, then save forever with an increasing counter, reporting each counter
// value on `reportFd` only after its save returned.
[[noreturn]] void SaveForever(const std::string& path, int reportFd) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  engine::Preferences store(path);
  int counter = store.GetInt("counter");
  for (;;) {
    ++counter;
    store.SetInt("counter", counter);
    store.SetString("payload", std::string(static_cast<size_t>(counter % 997) * 16, 'p'));
    if (!store.Save()) _exit(3);
    if (::write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(4);
  }
}

TEST(PreferencesCrash, KillDuringRepeatedSavesNeverLosesTheLastCompletedSave) {
  // A killed process leaves the page cache intact, so disk flushes play no part in what this test
  // checks; a memory file system (when there is one) keeps every kill off a slow flush.
  fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  fs::path folder = base / ("brass_prefs_kill_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "prefs.json").string();
  // A realistic store of 300 keys makes every save long enough to be cut in the middle.
  auto started = std::chrono::steady_clock::now();
  {
    engine::Preferences store(path);
    for (int i = 0; i < 300; ++i) store.SetString("KEY_" + std::to_string(i), "value " + std::to_string(i));
    ASSERT_TRUE(store.Save());
  }
  { engine::Preferences reload(path); }
  // Kill moments spread over the child's load and its first few saves, whatever this build's speed.
  auto loadAndSave = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - started).count();
  std::mt19937 random(12345);
  std::uniform_int_distribution<long> delayMicroseconds(0, 2 * loadAndSave);
  int lastCompleted = 0;
  int iterations = 80;
  for (int iteration = 0; iteration < iterations; ++iteration) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveForever(path, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;
    int reported;
    while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) lastCompleted = reported;
    ::close(pipeFds[0]);

    engine::LogCapture log;
    engine::Preferences store(path);
    EXPECT_TRUE(log.lines().empty()) << "iteration " << iteration << ": " << log.lines()[0].text;
    int counter = store.GetInt("counter");
    // The save after the last report may have completed as well, but nothing later.
    EXPECT_GE(counter, lastCompleted) << "iteration " << iteration;
    EXPECT_LE(counter, lastCompleted + 1) << "iteration " << iteration;
    EXPECT_EQ(store.GetString("KEY_299"), "value 299");
    if (::testing::Test::HasFailure()) break;
    lastCompleted = counter;
  }
  EXPECT_GT(lastCompleted, iterations / 2);  // the children really saved, many times
  fs::remove_all(folder);
}

}  // namespace
