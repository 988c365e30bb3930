// A process killed at any moment of a save must leave a store that loads, holding at least the
// last save that completed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
  {
    engine::Preferences store(path);
    for (int i = 0; i < 300; ++i) store.SetString("KEY_" + std::to_string(i), "value " + std::to_string(i));
    ASSERT_TRUE(store.Save());
  }
  // Kill moments spread over a child's start, its load and its first few saves, whatever this
  // build's and this machine's speed: a child is timed from its fork to its first completed save
  // (the fork of a large test process can cost more than the load and save themselves).
  long firstSave = 0;
  for (int probe = 0; probe < 3; ++probe) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    auto forked = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveForever(path, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    int reported;
    bool saved = ::read(pipeFds[0], &reported, sizeof reported) == sizeof reported;
    long took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - forked).count();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(saved) << "the probing child never completed a save";
    firstSave = std::max(firstSave, took);
  }
  std::mt19937 random(12345);
  std::uniform_int_distribution<long> delayMicroseconds(0, 3 * firstSave);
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

// Two writers on one store (two game instances, or the game and prefs_tool), each saving over
// and over: whatever the interleaving, the store always loads clean and keeps what was in it.
TEST(PreferencesCrash, TwoWritersNeverDamageTheStore) {
  // A disk-backed folder: the time a flush takes is when the writers overlap.
  fs::path folder = fs::temp_directory_path() / ("brass_prefs_two_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "prefs.json").string();
  {
    engine::Preferences store(path);
    for (int i = 0; i < 300; ++i) store.SetString("KEY_" + std::to_string(i), "value " + std::to_string(i));
    ASSERT_TRUE(store.Save());
  }
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
      engine::Preferences store(path);
      for (int i = 1; i <= 150; ++i) {
        store.SetInt("writer" + std::to_string(w), i);
        // Files of changing sizes, so that one writer's file cut by the other shows.
        store.SetString("payload", std::string(static_cast<size_t>((i * 7919 + w * 104729) % 4000), 'a' + w));
        if (!store.Save()) _exit(3);
      }
      _exit(store.GetInt("KEY_0") == 0 && store.HasKey("KEY_299") ? 0 : 4);
    }
  }
  // Meanwhile the store is loaded again and again, as a third instance starting would.
  int loads = 0, bad = 0;
  std::string firstProblem;
  for (int running = 2; running > 0;) {
    {
      engine::LogCapture log;
      engine::Preferences store(path);
      ++loads;
      if (!log.lines().empty() || store.Keys().size() < 300) {
        if (bad++ == 0) firstProblem = log.lines().empty() ? "keys missing" : log.lines()[0].text;
      }
    }
    running = 0;
    for (pid_t& w : writers) {
      if (w <= 0) continue;
      int status = 0;
      pid_t done = ::waitpid(w, &status, WNOHANG);
      if (done == w) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
        w = 0;
      } else {
        ++running;
      }
    }
  }
  EXPECT_EQ(bad, 0) << "of " << loads << " loads; first: " << firstProblem;
  engine::LogCapture log;
  engine::Preferences store(path);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_GE(store.Keys().size(), 302u);  // the last save wins: its writer's key at least
  EXPECT_TRUE(store.GetInt("writer0") == 150 || store.GetInt("writer1") == 150);
  engine::Preferences backup(path + ".bak");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_GE(backup.Keys().size(), 301u);
  fs::remove_all(folder);
}

}  // namespace
