// The player's store: typed values, defaults, persistence, and loading damaged files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Preferences;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = fs::temp_directory_path() /
              ("brass_prefs_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_folder);
    fs::create_directories(_folder);
    path = (_folder / "prefs.json").string();
  }
  void TearDown() override { fs::remove_all(_folder); }

 public:
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

 protected:

  std::string path;

 private:
  fs::path _folder;
};

// Completes a hand-written store document with its checksum (FNV-1a 64 of the bytes before it),
// so a test can build files that are intact but hold bad entries.
std::string Seal(const std::string& prefix) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : prefix) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return prefix + ",\"checksum\":\"" + hex + "\"}\n";
}

TEST_F(PreferencesTest, ReadsDefaultsAndGivesTheDefaultForAnotherType) {
  Preferences store(path);
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("missing", "x"), "x");

  store.SetInt("i", 3);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "text");
  // Visible at once, before any save.
  EXPECT_EQ(store.GetInt("i"), 3);
  EXPECT_EQ(store.GetFloat("f"), 2.5f);
  EXPECT_EQ(store.GetString("s"), "text");
  // Another getter type never converts.
  EXPECT_EQ(store.GetFloat("i", -1), -1);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "d"), "d");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1), -1);
  // A write of another type replaces the value and its type.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
  EXPECT_STREQ(store.TypeName("i"), "string");
}

TEST_F(PreferencesTest, HasDeleteAndDeleteAll) {
  Preferences store(path);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  EXPECT_TRUE(store.HasKey("a"));
  store.DeleteKey("a");
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  ASSERT_TRUE(store.Save());
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_TRUE(store.Keys().empty());
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(Preferences(path).Keys().empty());
}

TEST_F(PreferencesTest, SaveAndReloadKeepEveryValueExactly) {
  const std::string big(100000, 'z');
  const std::vector<std::string> oddKeys = {
      "",         "with space", "quote\"and\\backslash", "new\nline\ttab", "中文键",
      "\xff\xfe not UTF-8", ",\"checksum\":\"", "{}[]",     std::string("nul\0inside", 10)};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  {
    Preferences store(path);
    store.SetInt("max", INT_MAX);
    store.SetInt("min", INT_MIN);
    store.SetInt("zero", 0);
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("negzero", -0.0f);
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("largest", std::numeric_limits<float>::max());
    store.SetFloat("nan", nan);
    store.SetFloat("inf", inf);
    store.SetFloat("-inf", -inf);
    store.SetString("utf8", "金币 ✓ 🙂 é");
    store.SetString("empty", "");
    store.SetString("bytes", "\x80\xc0 broken \xed\xa0\x80");
    store.SetString("big", big);
    for (size_t i = 0; i < oddKeys.size(); ++i) store.SetInt(oddKeys[i], static_cast<int>(i));
    ASSERT_TRUE(store.Save());
  }
  // Up to its checksum member the file is exactly the JSON library's compact form of itself.
  const std::string text = Read(path);
  const size_t marker = text.rfind(",\"checksum\":\"");
  ASSERT_NE(marker, std::string::npos);
  const std::string body = text.substr(0, marker) + "}";
  EXPECT_EQ(nlohmann::ordered_json::parse(body).dump(), body);
  LogCapture log;
  Preferences store(path);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_TRUE(store.HasKey("zero"));
  EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
  EXPECT_TRUE(std::signbit(store.GetFloat("negzero")));
  EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetFloat("largest"), std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetFloat("inf"), inf);
  EXPECT_EQ(store.GetFloat("-inf"), -inf);
  EXPECT_EQ(store.GetString("utf8"), "金币 ✓ 🙂 é");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("bytes"), "\x80\xc0 broken \xed\xa0\x80");
  EXPECT_EQ(store.GetString("big"), big);
  for (size_t i = 0; i < oddKeys.size(); ++i)
    EXPECT_EQ(store.GetInt(oddKeys[i], -1), static_cast<int>(i)) << "key #" << i;
}

TEST_F(PreferencesTest, ToJsonAndKeysAreSortedAndTyped) {
  Preferences store(path);
  store.SetString("b", "x");
  store.SetInt("a", 1);
  store.SetFloat("c", 0.1f);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(store.ToJson().dump(),
            R"({"a":{"type":"int","value":1},"b":{"type":"string","value":"x"},)"
            R"("c":{"type":"float","value":0.1}})");
}

TEST_F(PreferencesTest, QuitSavesAndBackupHoldsThePreviousSave) {
  {
    Preferences store(path);
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 20);
    store.OnQuit();
  }
  EXPECT_EQ(Preferences(path).GetInt("coins"), 20);
  EXPECT_EQ(Preferences(path + ".bak").GetInt("coins"), 10);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Frames go by until the background save under way (and one asked for after it) landed.
void RunFrames(Preferences& store) {
  for (int i = 0; i < 100000 && store.backgroundSaving(); ++i) {
    store.BeginFrame(1.0 / 60);
    ::usleep(100);
  }
  ASSERT_FALSE(store.backgroundSaving());
}

TEST_F(PreferencesTest, FailedSaveReportsFalseAndKeepsTheLastGoodFile) {
  Preferences store(path);
  store.SetInt("coins", 5);
  ASSERT_TRUE(store.Save());
  // Nothing can be created in the store's folder while a plain file stands in its place.
  fs::path folder = fs::path(path).parent_path();
  fs::path away = folder.string() + ".away";
  fs::rename(folder, away);
  Write(folder.string(), "not a folder");
  store.SetInt("coins", 6);
  LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count("could not save"), 1);
  store.SaveInBackground();  // the same failure, met in play: reported when a frame picks it up
  RunFrames(store);
  EXPECT_EQ(log.Count("could not save"), 2);
  EXPECT_TRUE(store.dirty());
  store.SaveInBackground();  // asked twice more, soon after: one write, failing again
  store.SetInt("coins", 7);
  store.SaveInBackground();
  RunFrames(store);
  EXPECT_EQ(log.Count("could not save"), 3);
  EXPECT_TRUE(store.dirty());
  fs::remove(folder);
  fs::rename(away, folder);
  EXPECT_EQ(Preferences(path).GetInt("coins"), 5);
  EXPECT_EQ(store.GetInt("coins"), 7);  // the values in memory are not lost
}

// A background save (coins 2 over a saved 1), then what each case does with the store; the file
// must hold `expected`, intact, with no temporary file left, whichever way the save is finished,
// and the backup the save before it (saves landing out of order would leave a later one there).
struct BackgroundCase {
  const char* name;
  std::function<void(Preferences&)> then;  // runs before the store goes
  int expected;
  int expectedBackup;
};

class PreferencesBackgroundTest : public PreferencesTest,
                                  public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(PreferencesBackgroundTest, ReachesTheDiskInTheOrderAsked) {
  {
    Preferences store(path);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 2);
    store.SaveInBackground();
    EXPECT_FALSE(store.dirty());
    GetParam().then(store);
  }
  LogCapture log;
  Preferences reread(path);
  EXPECT_EQ(reread.GetInt("coins"), GetParam().expected);
  EXPECT_EQ(Preferences(path + ".bak").GetInt("coins"), GetParam().expectedBackup);
  EXPECT_EQ(log.Count("Preferences"), 0) << "the saved file must load clean";
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Finishes, PreferencesBackgroundTest,
    ::testing::Values(
        BackgroundCase{"Frames", [](Preferences& s) { RunFrames(s); }, 2, 1},
        BackgroundCase{"AskedAgainMeanwhile",
                       [](Preferences& s) {
                         s.SetInt("coins", 3);
                         s.SaveInBackground();
                         s.SetInt("coins", 4);
                         s.SaveInBackground();
                         RunFrames(s);
                         EXPECT_FALSE(s.dirty());
                       },
                       4, 2},
        BackgroundCase{"ThenASaveThatWaits",
                       [](Preferences& s) {
                         s.SetInt("coins", 3);
                         EXPECT_TRUE(s.Save());
                         EXPECT_FALSE(s.backgroundSaving());
                       },
                       3, 2},
        BackgroundCase{"StoreGoesMidway", [](Preferences&) {}, 2, 1},
        BackgroundCase{"AskedAgainThenStoreGoes",
                       [](Preferences& s) {
                         s.SetInt("coins", 3);
                         s.SaveInBackground();
                       },
                       3, 2},
        BackgroundCase{"ChangedThenQuit",
                       [](Preferences& s) {
                         s.SetInt("coins", 3);
                         s.OnQuit();
                       },
                       3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case damages the main file (and maybe the backup) of a store saved twice: the main file
// held coins=2, the backup coins=1.
struct DamageCase {
  const char* name;
  std::function<std::string(const std::string&)> damageMain;
  bool damageBackup;
  int expectedCoins;  // 1: the backup was used; 0: the store is empty
  const char* logText;
};

class PreferencesDamageTest : public PreferencesTest,
                              public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferencesDamageTest, LoadsTheBackupOrEmptyWithOneLogLine) {
  const DamageCase& c = GetParam();
  {
    Preferences store(path);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 2);
    ASSERT_TRUE(store.Save());
  }
  Write(path, c.damageMain(Read(path)));
  if (c.damageBackup) {
    std::string backup = Read(path + ".bak");
    Write(path + ".bak", backup.substr(0, backup.size() - 5));
  }
  LogCapture log;
  Preferences store(path);
  EXPECT_EQ(store.GetInt("coins", 0), c.expectedCoins);
  EXPECT_EQ(store.HasKey("coins"), c.expectedCoins != 0);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find(c.logText), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find(path), std::string::npos) << log.lines()[0].text;

  // The repairing save must not replace the good backup with the damaged file.
  store.SetInt("repaired", 1);
  ASSERT_TRUE(store.Save());
  LogCapture quiet;
  EXPECT_EQ(Preferences(path).GetInt("repaired"), 1);
  if (!c.damageBackup) {
    EXPECT_EQ(Preferences(path + ".bak").GetInt("coins"), 1);
  }
  EXPECT_TRUE(quiet.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesDamageTest,
    ::testing::Values(
        DamageCase{"Truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); },
                   false, 1, "using the backup"},
        DamageCase{"CutBeforeChecksum",
                   [](const std::string& s) { return s.substr(0, s.rfind(",\"checksum\"")); },
                   false, 1, "truncated"},
        DamageCase{"Empty", [](const std::string&) { return std::string(); }, false, 1,
                   "using the backup"},
        DamageCase{"Garbage", [](const std::string&) { return std::string("\x01\x02garbage{{"); },
                   false, 1, "using the backup"},
        DamageCase{"FlippedDigit",
                   [](const std::string& s) {
                     std::string t = s;
                     t[t.find("\"value\":2") + 8] = '9';
                     return t;
                   },
                   false, 1, "checksum mismatch"},
        DamageCase{"TruncatedNoGoodBackup",
                   [](const std::string& s) { return s.substr(0, s.size() - 3); }, true, 0,
                   "starting with an empty store"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, MissingMainFileFallsBackToBackup) {
  {
    Preferences store(path);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 2);
    ASSERT_TRUE(store.Save());
  }
  fs::remove(path);
  LogCapture log;
  Preferences store(path);
  EXPECT_EQ(store.GetInt("coins"), 1);
  EXPECT_EQ(log.Count("is missing; using the backup"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PreferencesTest, FirstRunWithoutAnyFileIsSilent) {
  LogCapture log;
  Preferences store(path);
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, EntriesWithWrongTypesAreDroppedWithOneLogLine) {
  Write(path, Seal(R"({"format":1,"count":7,"entries":[)"
                   R"({"key":"good","type":"int","value":4},)"
                   R"({"key":"textInt","type":"int","value":"4"},)"
                   R"({"key":"tooBig","type":"int","value":5000000000},)"
                   R"({"key":"boolFloat","type":"float","value":true},)"
                   R"({"key":"numString","type":"string","value":12},)"
                   R"({"key":"unknown","type":"bool","value":1},)"
                   R"({"key":"name","type":"string","value":"ok"}])"));
  LogCapture log;
  Preferences store(path);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"good", "name"}));
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  EXPECT_NE(line.find("dropped 5 entries with a wrong type"), std::string::npos) << line;
  for (const char* key : {"textInt", "tooBig", "boolFloat", "numString", "unknown"})
    EXPECT_NE(line.find(key), std::string::npos) << key;
  // The cleaned store is written back at the next save; loading it is then silent.
  store.OnQuit();
  LogCapture quiet;
  EXPECT_EQ(Preferences(path).Keys().size(), 2u);
  EXPECT_TRUE(quiet.lines().empty());
}

TEST_F(PreferencesTest, CountMismatchIsDamage) {
  Write(path, Seal(R"({"format":1,"count":3,"entries":[{"key":"a","type":"int","value":1}])"));
  LogCapture log;
  Preferences store(path);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(log.Count("is damaged (entry list missing or incomplete)"), 1);
}

// Another writer may have left a damaged file since this store was loaded: it must not push the
// good backup out.
TEST_F(PreferencesTest, AFileDamagedSinceTheLoadNeverBecomesTheBackup) {
  {
    Preferences store(path);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 2);
    ASSERT_TRUE(store.Save());
  }
  Preferences store(path);  // loads clean
  std::string text = Read(path);
  Write(path, text.substr(0, text.size() / 2));
  store.SetInt("coins", 3);
  ASSERT_TRUE(store.Save());
  LogCapture log;
  EXPECT_EQ(Preferences(path).GetInt("coins"), 3);
  EXPECT_EQ(Preferences(path + ".bak").GetInt("coins"), 1);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

// A burst of kills asks for a save every frame; the disk sees one at most every
// kBackgroundSaveSpacing seconds of frames (the first at once), and the last values still land.
TEST_F(PreferencesTest, ABurstOfBackgroundSavesWritesAtTheSpacing) {
  // In memory where the system has such a folder, so that each write is done within a frame and
  // nothing but the spacing holds the saves back.
  std::error_code ec;
  fs::path memory = "/dev/shm/brass_prefs_burst_" + std::to_string(::getpid());
  const std::string file =
      fs::create_directories(memory, ec) ? (memory / "prefs.json").string() : path;
  std::set<std::pair<dev_t, ino_t>> files;  // every save puts a new file in place
  const double frame = 1.0 / 60;
  const int frames = 114;  // 1.9 s: saves may start at 0, 0.5, 1.0 and 1.5 s
  {
    Preferences store(file);
    for (int i = 0; i < frames; ++i) {
      store.SetInt("kills", i);
      store.SaveInBackground();
      ::usleep(2000);  // the frame's other work
      store.BeginFrame(frame);
      struct stat st {};
      if (::stat(file.c_str(), &st) == 0) files.insert({st.st_dev, st.st_ino});
    }
    EXPECT_LE(files.size(), 4u);
    EXPECT_TRUE(store.backgroundSaving());
    store.FinishBackgroundSave();
  }
  EXPECT_EQ(Preferences(file).GetInt("kills"), frames - 1);
  fs::remove_all(memory, ec);
}

// The store's own last file is not read again before it becomes the backup; whatever happened
// to the file since (another writer's save, a damage in place that kept the size and even the
// modification time, a damaged file renamed in) must still be checked.
struct ReplacedCase {
  const char* name;
  std::function<void(const std::string& path)> meanwhile;
  int expectedBackup;
};

class PreferencesReplacedTest : public PreferencesTest,
                                public ::testing::WithParamInterface<ReplacedCase> {};

TEST_P(PreferencesReplacedTest, TheFileOnDiskBecomesTheBackupOnlyWhenIntact) {
  Preferences store(path);
  store.SetInt("coins", 1);
  ASSERT_TRUE(store.Save());
  store.SetInt("coins", 2);
  store.SaveInBackground();
  RunFrames(store);
  GetParam().meanwhile(path);
  store.SetInt("coins", 3);
  store.SaveInBackground();
  RunFrames(store);
  LogCapture log;
  EXPECT_EQ(Preferences(path).GetInt("coins"), 3);
  EXPECT_EQ(Preferences(path + ".bak").GetInt("coins"), GetParam().expectedBackup);
  EXPECT_EQ(log.Count("Preferences"), 0) << log.lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, PreferencesReplacedTest,
    ::testing::Values(
        ReplacedCase{"Untouched", [](const std::string&) {}, 2},
        ReplacedCase{"AnotherWriterSaved",
                     [](const std::string& p) {
                       Preferences other(p);
                       other.SetInt("coins", 7);
                       ASSERT_TRUE(other.Save());
                     },
                     7},
        ReplacedCase{"DamagedInPlaceSameSizeAndTime",
                     [](const std::string& p) {
                       struct stat before {};
                       ASSERT_EQ(::stat(p.c_str(), &before), 0);
                       std::string text = PreferencesTest::Read(p);
                       text[text.find("\"value\":2") + 8] = '9';
                       std::fstream(p, std::ios::binary | std::ios::in | std::ios::out) << text;
                       struct timespec times[2] = {before.st_atim, before.st_mtim};
                       ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
                     },
                     1},
        ReplacedCase{"DamagedFileRenamedIn",
                     [](const std::string& p) {
                       std::string text = PreferencesTest::Read(p);
                       PreferencesTest::Write(p + ".other", text.substr(0, text.size() / 2));
                       ASSERT_EQ(std::rename((p + ".other").c_str(), p.c_str()), 0);
                     },
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

// The writer thread lives from the first background save to the quit (or the store's end).
TEST_F(PreferencesTest, TheWriterThreadEndsAtQuit) {
  auto threads = [] {  // the process's threads by the writer's name
    int n = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task"))
      if (PreferencesTest::Read((task.path() / "comm").string()) == "prefs-writer\n") ++n;
    return n;
  };
  {
    Preferences store(path);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(threads(), 0);  // a game that never saves in play starts no thread
    store.SetInt("coins", 2);
    store.SaveInBackground();
    EXPECT_EQ(threads(), 1);
    store.SetInt("coins", 3);
    store.SaveInBackground();
    store.OnQuit();
    EXPECT_EQ(threads(), 0);
    EXPECT_FALSE(store.backgroundSaving());
    EXPECT_EQ(Preferences(path).GetInt("coins"), 3);
    store.BeginFrame(1);
    store.SetInt("coins", 4);  // a save after the quit still lands, and its thread goes with the store
    store.SaveInBackground();
    EXPECT_EQ(threads(), 1);
  }
  EXPECT_EQ(threads(), 0);
  EXPECT_EQ(Preferences(path).GetInt("coins"), 4);
}

// With nothing good to load, the damaged file is left as it is until the next save, which
// first keeps it aside under a name with the time.
TEST_F(PreferencesTest, ADamagedStoreWithNoGoodBackupIsKeptAsideBeforeTheRepair) {
  const std::string torn = R"({"format":1,"count":2,"entries":[{"key":"coins","ty)";
  Write(path, torn);
  Write(path + ".bak", "\x01garbage");
  LogCapture log;
  Preferences store(path);
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_NE(store.damage().find("is damaged"), std::string::npos) << store.damage();
  EXPECT_EQ(Read(path), torn);  // loading alone changes nothing
  store.SetInt("coins", 3);
  ASSERT_TRUE(store.Save());
  std::vector<std::string> kept;
  for (const auto& f : fs::directory_iterator(fs::path(path).parent_path()))
    if (f.path().filename().string().find(".damaged-") != std::string::npos) kept.push_back(Read(f.path().string()));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"\x01garbage", torn}));
  EXPECT_EQ(log.Count("is kept as"), 2);
  LogCapture quiet;
  Preferences repaired(path);
  EXPECT_EQ(repaired.GetInt("coins"), 3);
  EXPECT_TRUE(repaired.damage().empty());
  EXPECT_TRUE(quiet.lines().empty());
}

}  // namespace
