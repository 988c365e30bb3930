// Reading and validating the publisher configuration, and the typed getters.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/publisher_sdk/tq_config.h"
#include "tests/sdk/sdk_fixture.h"

namespace brassfang {
namespace {

using nlohmann::json;
using testing::LocalFile;
using testing::SdkWorld;
using testing::WechatSection;

// Follows configuration values from raw JSON to the typed getters. The text conversions, the
// validator and the local-file loader are called directly on small literals, while the getters go
// through a started SdkWorld whose configs.json holds the values. The storage case at the end uses
// a static class that works on whichever preferences store is bound to it, so each store has to be
// unbound before it goes away.
TEST(ConfigTextForm, ValuesAsTheGettersSeeThem) {
  EXPECT_EQ(TqTextForm(json(true)), "True");
  EXPECT_EQ(TqTextForm(json(false)), "False");
  EXPECT_EQ(TqTextForm(json("true")), "true");
  EXPECT_EQ(TqTextForm(json(30)), "30");
  EXPECT_EQ(TqTextForm(json(2.5)), "2.5");
  EXPECT_EQ(TqTextForm(json(-1)), "-1");
  EXPECT_EQ(TqParseBool("True"), true);
  EXPECT_EQ(TqParseBool("FALSE"), false);
  // A parse failure is nullopt, not false or 0, so a caller can tell an unreadable value from a
  // real one and fall back to its default.
  EXPECT_EQ(TqParseBool("yes"), std::nullopt);
  EXPECT_EQ(TqParseInt("2.5"), std::nullopt);
  EXPECT_EQ(TqParseInt(" 42 "), 42);
  // The value is far above 2147483647, the largest 32-bit int; it has to be rejected, not wrapped
  // or clamped.
  EXPECT_EQ(TqParseInt("99999999999"), std::nullopt);
  EXPECT_EQ(TqParseFloat("30"), 30.0f);
  EXPECT_EQ(TqParseFloat("abc"), std::nullopt);
}

TEST(ConfigValidation, EachMissingWechatKeyGivesItsLineAndFails) {
  const std::vector<std::string> order = {"app_id", "banner_configs", "version", "reward_video_pos_id",
                                          "interstitial_configs"};
  for (const std::string& key : order) {
    SCOPED_TRACE(key);
    // A fresh valid section on each pass keeps exactly one key missing, so the single expected
    // error can only come from that key.
    json section = WechatSection();
    section.erase(key);
    TqCommonConfig config;
    std::vector<std::string> errors;
    EXPECT_FALSE(ValidateTqConfig(section, TqBuildTarget::Wechat, config, errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"本地配置数据不包含‘" + key + "’字段，联系运营获取并配置"}));
    // A failed validation leaves the WeChat part unset, so has_value() tells whether the section
    // was accepted.
    EXPECT_FALSE(config.wechatConfig.has_value());
  }
  // Only the first missing key is named.
  TqCommonConfig config;
  std::vector<std::string> errors;
  EXPECT_FALSE(ValidateTqConfig(json::object(), TqBuildTarget::Wechat, config, errors));
  EXPECT_EQ(errors.size(), 1u);
}

TEST(ConfigValidation, AndroidAndEditorNeverFailAndKeepDefaults) {
  TqCommonConfig config;
  std::vector<std::string> errors;
  EXPECT_TRUE(ValidateTqConfig(json{{"app_id", "a1"}}, TqBuildTarget::Android, config, errors));
  EXPECT_EQ(config.androidConfig->appId, "a1");
  // Neither key is in the section, so both fields show their built-in default.
  EXPECT_EQ(config.androidConfig->version, "1.0.0");
  EXPECT_EQ(config.androidConfig->channel, "1.0.0");
  EXPECT_TRUE(ValidateTqConfig(json::object(), TqBuildTarget::Editor, config, errors));
  EXPECT_TRUE(config.debugConfig.has_value());
  // The same vector went through both calls, so this covers the Android and the editor run
  // together.
  EXPECT_TRUE(errors.empty());
}

TEST(ConfigLocalFile, SectionByTargetAndTheMissingAppIdLine) {
  TqOtherConfig other;
  // The different values "t" and "w" reveal which section was picked: the editor reads "test",
  // WeChat reads "wechat".
  json file = {{"other", {{"rn_app_id", "rn-1"}}}, {"test", {{"k", "t"}}}, {"wechat", {{"k", "w"}}}};
  EXPECT_EQ(LoadLocalConfigText(file.dump(), TqBuildTarget::Editor, other).config, (json{{"k", "t"}}));
  EXPECT_EQ(LoadLocalConfigText(file.dump(), TqBuildTarget::Wechat, other).config, (json{{"k", "w"}}));
  EXPECT_EQ(other.rn_app_id, "rn-1");
  // `other` still holds "rn-1" from the loads above, yet the file without an "other" section is
  // refused. An id left from an earlier load does not count, and the existing "test" section is
  // withheld.
  TqConfigSource noId = LoadLocalConfigText(json{{"test", json::object()}}.dump(), TqBuildTarget::Editor, other);
  EXPECT_FALSE(noId.config.has_value());
  EXPECT_EQ(noId.errors, (std::vector<std::string>{"rn_app_id 未配置！组件不执行初始化！"}));
  EXPECT_FALSE(LoadLocalConfigText("{not json", TqBuildTarget::Editor, other).config.has_value());
}

TEST(ConfigGetters, TextFormsDefaultsAndValuesThatDoNotParse) {
  SdkWorld w(TqBuildTarget::Editor,
             LocalFile({{"flag", true}, {"n", 30}, {"f", 2.5}, {"s", "true"}, {"bad_int", "many"},
                        {"bad_bool", "maybe"}, {"list", json::array({1, 2})}}));
  w.Start();
  // Capturing begins after Start, which keeps start-up messages out of the counts below.
  engine::LogCapture log;
  // The getter returns the text form, so a JSON true reads as "True" while the JSON string "true"
  // keeps its lower case. Code comparing the text with "true" would miss the first; the boolean
  // getter accepts both.
  EXPECT_EQ(TqUtils::getConfigStrValue("flag"), "True");
  EXPECT_NE(TqUtils::getConfigStrValue("flag"), "true");
  EXPECT_EQ(TqUtils::getConfigStrValue("absent", "d"), "d");
  EXPECT_EQ(TqUtils::getConfigIntValue("n"), 30);
  EXPECT_EQ(TqUtils::getConfigFloatValue("f"), 2.5f);
  EXPECT_EQ(TqUtils::getConfigFloatValue("n"), 30.0f);
  // The text "2.5" is not cut down to 2: it fails to parse as an integer and the default 7 comes
  // back.
  EXPECT_EQ(TqUtils::getConfigIntValue("f", 7), 7);
  EXPECT_TRUE(TqUtils::getConfigBooleanValue("flag"));
  EXPECT_TRUE(TqUtils::getConfigBooleanValue("s"));
  EXPECT_EQ(TqUtils::getConfigJsonArryValue("list"), json::array({1, 2}));
  EXPECT_TRUE(TqUtils::getConfigJsonArryValue("nothing").is_null());
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);  // the 2.5 read as an integer

  log.Clear();
  EXPECT_EQ(TqUtils::getConfigIntValue("banner_refresh_time", -1), -1);
  EXPECT_EQ(log.Count("[TqCommon]:配置中没有banner_refresh_time参数！"), 1);
  // An absent key gives the default and one log line in total, with nothing further about a failed
  // parse.
  EXPECT_EQ(log.lines().size(), 1u);

  log.Clear();
  EXPECT_EQ(TqUtils::getConfigIntValue("bad_int", 5), 5);
  EXPECT_FALSE(TqUtils::getConfigBooleanValue("bad_bool", false));
  // Both keys exist but their text does not parse, which costs one error line each on top of
  // returning the default.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
  // Only presence is tested here, so a key with an unparsable value still counts.
  EXPECT_TRUE(TqUtils::checkConfigHashKey("bad_int"));
  EXPECT_FALSE(TqUtils::checkConfigHashKey("nothing"));
}

}  // namespace
}  // namespace brassfang

#include "engine/platform/preferences.h"
#include "game/publisher_sdk/tq_local_storage.h"

namespace brassfang {
namespace {

TEST(LocalStorage, TypedItemsAreSavedAtOnceAndDefaultsCoverTheRest) {
  std::string dir = testing::MakeTempDir();
  std::string file = dir + "/prefs.json";
  {
    // The store lives only inside this block, so the values read back later must have come from
    // the file.
    engine::Preferences store(file);
    TQLocalStorage::Bind(&store);
    TQLocalStorage::setIntItem("st_key_uid", 12);
    TQLocalStorage::setStringItem("st_key_uuid", "abc");
    TQLocalStorage::setFloatItem("f", 1.5f);
    EXPECT_FALSE(store.dirty());  // each set saved the store
    EXPECT_EQ(TQLocalStorage::getIntItem("missing", -3), -3);
    EXPECT_EQ(TQLocalStorage::getIntItem("st_key_uuid", 7), 7);  // another type: the default
    // The static class holds a pointer to the store; unbinding before the block ends keeps it from
    // pointing at a destroyed object.
    TQLocalStorage::Bind(nullptr);
  }
  engine::Preferences reloaded(file);
  TQLocalStorage::Bind(&reloaded);
  EXPECT_EQ(TQLocalStorage::getIntItem("st_key_uid"), 12);
  EXPECT_EQ(TQLocalStorage::getStringItem("st_key_uuid"), "abc");
  EXPECT_FLOAT_EQ(TQLocalStorage::getFloatItem("f"), 1.5f);
  TQLocalStorage::Bind(nullptr);
  // With no store bound a getter returns its default, although the key was saved earlier.
  EXPECT_EQ(TQLocalStorage::getStringItem("st_key_uuid", "none"), "none");
  std::error_code ec;
  // The error_code overload does not throw on a filesystem error, so a failed clean-up cannot fail
  // the test.
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace brassfang
