// The analytics protocol against the local collector: the wire format of every request, the
// login and the server configuration, the level-end advert, and the advert-event queue.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/shell/launch_options.h"
#include "tests/sdk/analytics_fixture.h"

namespace brassfang {
namespace {

using collector::Collector;
using collector::Mode;
using collector::OrderedJson;
using nlohmann::json;
using testing::AnalyticsRun;
using testing::KeysOf;
using testing::RequestsOf;
using testing::TempRoot;

// Key order is part of what is checked here: KeysOf returns the names in document order and the
// vectors are compared element by element, so reordering this list breaks the login, level, custom
// and advert checks alike.
const std::vector<std::string> kCommon = {"app_id", "sdk_version", "app_type", "country", "uuid",
                                          "uid",    "is_aes",      "channel",  "app_version", "kyx_app_id"};

// The first vector is taken by value, so kCommon itself stays unchanged. The argument order states
// the expected layout: login and advert requests begin with the common members, level and custom
// events end with them.
std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// Settings of a quick test run against `c`.
json QuickSettings(const Collector& c, json extra = json::object()) {
  json s = {{"analyticsBaseUrl", c.BaseUrl()},
            {"analyticsUploadIntervalSeconds", 1},
            {"analyticsRetryMaxSeconds", 4},
            {"http_timeout_seconds", 2}};
  // Members of `extra` win over the quick defaults. HostileAnswersAreFailuresThatChangeNothing,
  // for example, replaces the upload interval of 1 and the retry maximum of 4 with 1000 each.
  s.update(extra);
  return s;
}

TEST(AnalyticsWire, EveryRequestOfTheWechatBuildPassesTheCollectorInTheDocumentedForm) {
  Collector c({});
  ASSERT_TRUE(c.Start());
  TempRoot root;
  // Locals are destroyed in reverse order, so the run ends first, then its data root is removed,
  // and the collector goes last. Declaring them in another order would pull the directory or the
  // server away from a running engine.
  AnalyticsRun run(root.path, TqBuildTarget::Wechat, QuickSettings(c));
  run.Start();
  // The upload task runs only after a successful login, so this wait makes sure the user id is
  // known. Without it the level events could not be expected to carry uid 1001.
  ASSERT_TRUE(run.RunUntil([&] { return TqGameAnalytics::uploadTaskRunning(); }));

  // The manual clock moves only inside RunUntil, so every event made before the next wait has
  // exactly this time and can be compared for equality.
  const int64_t now = run.clock->utcMs;
  TqGameAnalytics::GameStart(3);
  TqGameAnalytics::GameWin(3);
  TqGameAnalytics::GameFail(4);
  TqGameAnalytics::GameSkip(5);
  TqGameAnalytics::EventWithName("open_shop");
  TqGameAnalytics::EventWithNameAndIntValue("coins", 0.1f);
  TqGameAnalytics::EventWithNameAndstringValue("hero", "大兵");
  TqGameAnalytics::EventWithNameAndJsonValue("loadout", json{{"gun", "BulletS"}, {"level", 2}});
  TqGameAnalytics::EventAd(RnAdType::BANNER, RnAdStatus::REQUEST);
  TqGameAnalytics::EventAdWithObj(RnAdType::REWARD_VIDEO, RnAdStatus::SHOW_FAIL,
                                  AdEventParameter("unit-1", 7, "no fill", "t1"));
  TqGameAnalytics::EventAdWithObj(RnAdType::INTERSTITIAL, RnAdStatus::CLICK, AdEventParameter(""));
  // The custom events go out as one request per call, four in all, while the three advert events
  // wait in the queue and share a single ae/ad upload. Hence the different counts.
  ASSERT_TRUE(run.RunUntil([&] { return RequestsOf(c, "ae/ad").size() == 1 && RequestsOf(c, "ae/event").size() == 4; }));
  EXPECT_EQ(c.rejected(), std::vector<std::string>{});

  // Login: the common members, then the device members of the host, with the login code while
  // no user id is stored.
  std::vector<OrderedJson> logins = RequestsOf(c, "as/login/v2");
  ASSERT_EQ(logins.size(), 1u);
  const OrderedJson& login = logins[0];
  EXPECT_EQ(KeysOf(login), Cat(kCommon, {"device_model", "device_manufactory", "screen_height", "screen_width",
                                         "language", "os", "os_version_release", "benchmarkLevel", "wx_code"}));
  EXPECT_EQ(login["app_id"], "rn-test");
  EXPECT_EQ(login["sdk_version"], "1.0.5");
  // -1 stands for "no user id stored yet". The collector answers this login with 1001, which the
  // later requests then carry.
  EXPECT_EQ(login["uid"], -1);
  EXPECT_EQ(login["channel"], "wechat");
  EXPECT_EQ(login["app_version"], "1.0.0");
  EXPECT_EQ(login["kyx_app_id"], "wx-test");
  EXPECT_EQ(login["wx_code"], "standin-code");

  // Level events: their own members first, "status" by level status. (The collector takes
  // requests on several threads: arrival order is not sending order.)
  std::vector<OrderedJson> levels = RequestsOf(c, "ae/glevel");
  ASSERT_EQ(levels.size(), 4u);
  std::sort(levels.begin(), levels.end(), [](const OrderedJson& a, const OrderedJson& b) { return a["status"] < b["status"]; });
  // The statuses 1 to 4 follow the order of the four calls above, so after sorting, index i
  // belongs to status i + 1. GameFail(4), for example, has status 3, lands at index 2 and must
  // carry ids[2], which is 4.
  const int ids[] = {3, 3, 4, 5};
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(KeysOf(levels[i]), Cat({"level_id", "status", "time"}, kCommon));
    EXPECT_EQ(levels[i]["status"], int(i) + 1);
    EXPECT_EQ(levels[i]["level_id"], ids[i]);
    EXPECT_EQ(levels[i]["time"], now) << "the time the event was made, UTC milliseconds";
    EXPECT_EQ(levels[i]["uid"], 1001);
    EXPECT_EQ(levels[i]["uuid"], login["uuid"]) << "one device id for the whole run";
  }

  // Custom events: value and value type by kind.
  std::map<std::string, OrderedJson> events;
  // Keying by event name makes the checks independent of arrival order. An event that did not
  // arrive is inserted as null by the lookups below, has no keys, and so fails its KeysOf
  // comparison.
  for (const OrderedJson& e : RequestsOf(c, "ae/event")) events[e["event_key"]] = e;
  EXPECT_EQ(KeysOf(events["open_shop"]), Cat({"event_key", "event_type", "event_value_type"}, kCommon));
  EXPECT_EQ(events["open_shop"]["event_value_type"], 0);
  EXPECT_EQ(KeysOf(events["coins"]), Cat({"event_key", "event_type", "event_value", "event_value_type"}, kCommon));
  // The text is compared, not the number: 0.1f widened to double would print as
  // 0.10000000149011612, so this holds only if the float is written in its own short form.
  EXPECT_EQ(events["coins"]["event_value"].dump(), "0.1");
  EXPECT_EQ(events["coins"]["event_value_type"], 1);
  EXPECT_EQ(events["hero"]["event_value"], "大兵");
  EXPECT_EQ(events["hero"]["event_value_type"], 2);
  // The value is a string holding JSON text, not a nested object. The keys come out as gun, level
  // because nlohmann::json sorts object members by name.
  EXPECT_EQ(events["loadout"]["event_value"], R"({"gun":"BulletS","level":2})");
  EXPECT_EQ(events["loadout"]["event_value_type"], 3);
  for (const auto& [key, e] : events) EXPECT_EQ(e["event_type"], 2);

  // Advert events: "ad_data" is the text of the array, the parameter's unset parts left out.
  // (The WeChat agent's own rewarded-video events are in the batch too.)
  OrderedJson ad = RequestsOf(c, "ae/ad")[0];
  EXPECT_EQ(KeysOf(ad), Cat(kCommon, {"ad_data"}));
  ASSERT_TRUE(ad["ad_data"].is_string());
  OrderedJson list = OrderedJson::array();
  // The lookup needs a default because an event made without a parameter has no "ad_id" at all.
  // The banner event yields "" here and is kept.
  for (const OrderedJson& e : OrderedJson::parse(ad["ad_data"].get<std::string>()))
    if (e.value("ad_id", "") != "adunit-test") list.push_back(e);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].dump(), R"({"ad_type":1,"ad_status":0,"time":)" + std::to_string(now) + "}");
  EXPECT_EQ(KeysOf(list[1]), (std::vector<std::string>{"ad_type", "ad_status", "ad_id", "ad_info", "time"}));
  EXPECT_EQ(list[1]["ad_info"].dump(), R"({"adId":"unit-1","code":7,"msg":"no fill","tag":"t1"})");
  // An empty id drops the "ad_id" member, yet "ad_info" is still present and shows adId as "".
  // That differs from list[0], which had no parameter and therefore has neither member.
  EXPECT_EQ(KeysOf(list[2]), (std::vector<std::string>{"ad_type", "ad_status", "ad_info", "time"}));
  EXPECT_EQ(list[2]["ad_info"].dump(), R"({"adId":""})");
}

// An event can be turned into JSON in two ways, as an object through toJsonData and straight into
// a string through AppendJsonText. Both must give the same bytes, so a member added to or
// reordered in one has to change in the other too.
TEST(AnalyticsWire, TheBatchTextIsTheTextOfTheEventObjects) {
  auto event = [](std::optional<AdEventParameter> p, int64_t time) {
    EventAdInfo e;
    e.adType = 3;
    e.adStatus = 4;
    e.adEventParameter = std::move(p);
    e.time = time;
    return e;
  };
  // The cases cover no parameter, an empty id, negative and zero numbers, quotes and backslashes,
  // control characters including 0x01 and 0x7f, and bytes that are not valid UTF-8.
  const std::vector<EventAdInfo> cases = {
      event(std::nullopt, 1700000000123),
      event(AdEventParameter(""), 0),
      event(AdEventParameter("unit-1", -1, "创建激励视频对象失败！"), -5),
      event(AdEventParameter("u\"q\\b", 1004, "line\nbreak\ttab\x01", "t\x7f"), 1),
      event(AdEventParameter("bad\xff\xfeutf8", AdEventParameter::kNoCode, "", "x"), 2),
  };
  for (const EventAdInfo& e : cases) {
    std::string text;
    e.AppendJsonText(text);
    // By default dump throws on invalid UTF-8. The replace handler writes U+FFFD instead, so the
    // fifth case compares replacement characters. The -1 asks for compact text, and `false` leaves
    // the Chinese characters unescaped.
    EXPECT_EQ(text, e.toJsonData().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

TEST(AnalyticsWire, TheCollectorTurnsAwayMalformedReports) {
  Collector c({});
  ASSERT_TRUE(c.Start());
  // A plain HTTP client is used in place of the SDK, because the SDK's own calls build well-formed
  // reports and could not produce these bodies.
  httplib::Client client("127.0.0.1", c.port());
  struct Case {
    const char* name;
    std::string path;
    httplib::Params form;
  };
  // This is the baseline from which the level-event cases are made, each differing in one respect.
  // The same report is posted unchanged at the end and must get 200, which shows that the 400s
  // come from the differences.
  OrderedJson good = {{"level_id", 1}, {"status", 1}, {"time", 5}, {"app_id", "a"}, {"sdk_version", "1.0.5"},
                      {"app_type", 3}, {"country", "CN"}, {"uuid", std::string(32, 'a')}, {"uid", -1},
                      {"is_aes", false}};
  OrderedJson swapped = good;
  // OrderedJson appends new members, so erasing and setting level_id again moves it from first to
  // last place while its value stays 1.
  swapped.erase("level_id");
  swapped["level_id"] = 1;
  OrderedJson textStatus = good;
  textStatus["status"] = "1";
  OrderedJson arrayAds = {{"app_id", "a"}, {"sdk_version", "1.0.5"}, {"app_type", 3}, {"country", "CN"},
                          {"uuid", std::string(32, 'a')}, {"uid", -1}, {"is_aes", false},
                          {"ad_data", OrderedJson::array()}};
  const std::vector<Case> cases = {
      {"member out of order", "/ae/glevel", {{"data", swapped.dump()}}},
      {"status as text", "/ae/glevel", {{"data", textStatus.dump()}}},
      {"ad_data as an array", "/ae/ad", {{"data", arrayAds.dump()}}},
      {"not JSON", "/ae/glevel", {{"data", "{level_id:1"}}},
      {"no data field", "/ae/glevel", {{"payload", good.dump()}}},
      {"a second field", "/ae/glevel", {{"data", good.dump()}, {"x", "1"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto res = client.Post(k.path, k.form);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
  }
  auto ok = client.Post("/ae/glevel", httplib::Params{{"data", good.dump()}});
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  EXPECT_EQ(c.accepted().size(), 1u);
  // Each refused request leaves one entry in the list, so the six cases must give six. The one
  // well-formed report is counted under accepted instead.
  EXPECT_EQ(c.rejected().size(), cases.size());
}

TEST(AnalyticsLogin, MergesTheServerConfigurationKeepsTheUserIdAndSkipsTheCodeNextRun) {
  collector::Options options;
  options.uid = 4242;
  options.appData = {{"auto_video_interval", 3}, {"show_log_to_console", true}, {"reward_video_pos_id", "srv-unit"}};
  Collector c(options);
  ASSERT_TRUE(c.Start());
  TempRoot root;
  {
    // The inner scope ends the first run completely before the second begins on the same root. The
    // collector outlives both, which is why the second run's login is entry 1 of its list.
    AnalyticsRun run(root.path, TqBuildTarget::Wechat, QuickSettings(c));
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return TqUtils::commonIsInit; }));
    EXPECT_TRUE(TqGameAnalytics::uploadTaskRunning());
    EXPECT_EQ(TqUtils::getConfigIntValue("auto_video_interval", -1), 3);
    EXPECT_EQ(TqUtils::getConfigStrValue("reward_video_pos_id", ""), "srv-unit") << "the server's keys win";
    EXPECT_EQ(TqUtils::getConfigStrValue("app_id", ""), "wx-test") << "keys only the local section has stay";
    EXPECT_TRUE(TqUtils::show_log_to_console);
    EXPECT_EQ(run.prefs->GetInt("st_key_uid", -1), 4242);
  }
  {
    AnalyticsRun run(root.path, TqBuildTarget::Wechat, QuickSettings(c));
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return RequestsOf(c, "as/login/v2").size() == 2; }));
    OrderedJson second = RequestsOf(c, "as/login/v2")[1];
    EXPECT_EQ(second["uid"], 4242);
    EXPECT_FALSE(second.contains("wx_code"));
    EXPECT_EQ(run.wechat->CountCalls("login"), 0);
    EXPECT_EQ(second["uuid"], RequestsOf(c, "as/login/v2")[0]["uuid"]) << "the device id is kept between runs";
  }
}

TEST(AnalyticsLogin, AnAnswerThatIsNotTheExpectedJsonFailsAndIsRetried) {
  Collector c({});
  ASSERT_TRUE(c.Start());
  struct Case {
    Mode mode;
    const char* line;
  };
  for (Case k : {Case{Mode::Garbage, "登录应答不是预期的JSON #result:<html>"}, Case{Mode::Refuse, "登录被服务器拒绝"},
                 Case{Mode::Error, "[RnAnalytics] --- 登录失败!"}}) {
    SCOPED_TRACE(collector::ModeName(k.mode));
    // The mode is set for one answer only, so the first login fails and the retry further down
    // meets a collector that answers normally.
    c.SetMode(k.mode, 1);
    // Each case needs its own root: the retry stores uid 1001, and a root reused by the next case
    // would break the check that a failed login leaves -1.
    TempRoot root;
    AnalyticsRun run(root.path, TqBuildTarget::Wechat, QuickSettings(c));
    // The capture has to exist before Start, since the login may log its failure at any point from
    // then on and the lines are counted exactly.
    engine::LogCapture log;
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return TqUtils::commonIsInit; }));
    // Initialisation and login are separate states. A failed login still completes initialisation,
    // so the game can go on, but uploads wait until a login succeeds.
    EXPECT_FALSE(TqGameAnalytics::uploadTaskRunning());
    EXPECT_EQ(log.Count(k.line), 1);
    EXPECT_EQ(run.prefs->GetInt("st_key_uid", -1), -1);
    EXPECT_EQ(log.Count("[TqCommon]:微信拉取服务器配置失败"), 1) << "the SDK is ready with its local section";
    // The background retry logs in once the collector answers properly.
    ASSERT_TRUE(run.RunUntil([] { return TqGameAnalytics::uploadTaskRunning(); }));
    EXPECT_EQ(run.prefs->GetInt("st_key_uid", -1), 1001);
  }
}

TEST(AnalyticsLogin, HostileAnswersAreFailuresThatChangeNothing) {
  Collector c({});
  ASSERT_TRUE(c.Start());
  const std::vector<std::string> answers = {
      R"({"code":0})",                                       // no data
      R"({"code":0,"data":{"uid":"12ab"}})",                 // uid not a number
      R"({"code":0,"data":{"uid":1e30}})",                   // uid out of range
      R"({"code":0,"data":{"uid":99999999999}})",            // beyond 32 bits
      R"({"code":"0","data":{"uid":5}})",                    // code as text
      R"([{"code":0,"data":{"uid":5}}])",                    // not an object
      R"({"code":0,"data":{"uid":5})",                       // cut short
      std::string(200000, '[') + std::string(200000, ']'),  // deep nesting
      "",                                                    // empty body
  };
  for (const std::string& answer : answers) {
    // The trace is cut to 60 characters because the nesting case is 400,000 characters long and
    // would flood a failure message.
    SCOPED_TRACE(answer.substr(0, 60));
    c.SetRawAnswer(answer);
    TempRoot root;
    // RunUntil steps at most 2000 frames of 0.25 seconds by default, which is 500 game seconds.
    // Both values of 1000 lie beyond that, so work timed by them stays outside the wait.
    AnalyticsRun run(root.path, TqBuildTarget::Wechat,
                     QuickSettings(c, {{"analyticsUploadIntervalSeconds", 1000}, {"analyticsRetryMaxSeconds", 1000}}));
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return TqUtils::commonIsInit; }));
    EXPECT_FALSE(TqGameAnalytics::uploadTaskRunning());
    // HasKey is stricter than reading with a default of -1: it also fails if a rejected answer had
    // caused any value to be written under the key.
    EXPECT_FALSE(run.prefs->HasKey("st_key_uid"));
    EXPECT_EQ(TqUtils::getConfigStrValue("app_id", ""), "wx-test") << "the local section stays active";
  }
}

TEST(AnalyticsLevelEnd, TheAdvertChoiceFollowsTheServerConfiguration) {
  TempRoot root;
  AnalyticsRun run(root.path, TqBuildTarget::Editor, json::object());
  run.Start();
  using Ad = TqGameAnalytics::GameOverAd;
  struct Case {
    int interval;
    const char* showType;
    const char* videoType;
    const char* status;
    int level;
    Ad expected;
  };
  // A video needs a positive interval that divides the level, and a show type that fits the
  // status: "success" goes with "complete", "fail" with "fail", and "all" with either. With
  // interval 3, level 6 qualifies and level 5 does not. If all this holds, "reward_video" gives
  // RewardVideo and other types give InterstitialVideo; otherwise the result is Interstitial.
  // Intervals 0 and -1 switch videos off.
  const Case cases[] = {
      {3, "success", "reward_video", "complete", 6, Ad::RewardVideo},
      {3, "success", "reward_video", "fail", 6, Ad::Interstitial},
      {3, "success", "reward_video", "complete", 5, Ad::Interstitial},
      {3, "fail", "reward_video", "fail", 3, Ad::RewardVideo},
      {3, "fail", "full_video", "complete", 3, Ad::Interstitial},
      {2, "all", "full_video", "fail", 4, Ad::InterstitialVideo},
      {2, "all", "anything", "complete", 2, Ad::InterstitialVideo},
      {1, "none", "reward_video", "complete", 1, Ad::Interstitial},
      {0, "all", "reward_video", "complete", 6, Ad::Interstitial},
      {-1, "all", "reward_video", "complete", 6, Ad::Interstitial},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.interval) + " " + k.showType + " " + k.videoType + " " + k.status + " " +
                 std::to_string(k.level));
    // The whole configuration is replaced for each case, so no key of the previous one lingers.
    // The choice reads this static object, so no collector is needed.
    TqUtils::configJsonData = {
        {"auto_video_interval", k.interval}, {"auto_video_show_type", k.showType}, {"auto_video_type", k.videoType}};
    EXPECT_EQ(TqGameAnalytics::ChooseGameOverAd(k.status, k.level), k.expected);
  }
  // Defaults (no keys): never a video.
  TqUtils::configJsonData = json::object();
  EXPECT_EQ(TqGameAnalytics::ChooseGameOverAd("complete", 6), Ad::Interstitial);
}

TEST(AnalyticsTargets, TheEditorSendsNothingAndAndroidUsesTheBridge) {
  Collector c({});
  ASSERT_TRUE(c.Start());
  {
    TempRoot root;
    AnalyticsRun run(root.path, TqBuildTarget::Editor, QuickSettings(c));
    engine::LogCapture log;
    run.Start();
    // There is no RunUntil before this check: in the editor, initialisation must be complete by
    // the time Start returns.
    EXPECT_TRUE(TqUtils::commonIsInit) << "the editor's login answers at once";
    TqGameAnalytics::GameStart(1);
    TqGameAnalytics::GameWin(1);
    TqGameAnalytics::EventWithName("x");
    TqGameAnalytics::EventAd(RnAdType::BANNER, RnAdStatus::REQUEST);
    // Forty frames of 0.25 seconds are 10 game seconds, ten times the upload interval, so an event
    // queued by mistake would have had time to reach the collector.
    run.Run(40);
    EXPECT_EQ(c.requests(), 0);
    EXPECT_TRUE(TqGameAnalytics::eventAdList.empty());
    EXPECT_GE(log.Count("测试模式下，不进行服务器上报！"), 1);
  }
  {
    TempRoot root;
    AnalyticsRun run(root.path, TqBuildTarget::Android, QuickSettings(c), json::object());
    run.Start();
    TqGameAnalytics::GameStart(2);
    TqGameAnalytics::GameFail(2);
    TqGameAnalytics::EventWithNameAndIntValue("coins", 2.5f);
    TqGameAnalytics::EventWithNameAndJsonValue("j", json{{"a", 1}});
    run.Run(10);
    EXPECT_EQ(c.requests(), 0);
    // GameStart and GameFail share the bridge call eventLevel, hence two calls for the two level
    // events.
    ASSERT_EQ(run.native->CountCalls("eventLevel"), 2);
    ASSERT_EQ(run.native->CountCalls("eventWithNameAndIntValue"), 1);
    ASSERT_EQ(run.native->CountCalls("eventWithNameAndJsonValue"), 1);
  }
}

TEST(AnalyticsAddress, OnlyHttpsOrALoopbackHttpAddressIsUsed) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://collect.example.com/", true},
      {"http://127.0.0.1:8787/", true},
      {"http://127.4.5.6/", true},
      {"http://localhost:9000", true},
      {"http://[::1]:9000/", true},
      {"HTTP://LOCALHOST/", true},
      {"http://collect.example.com/", false},
      {"http://127.0.0.1.evil.example/", false},
      {"http://localhost@evil.example/", false},
      {"http://user@127.0.0.1/", false},
      {"http://128.0.0.1/", false},
      {"http://127.0.0.256/", false},
      {"ftp://127.0.0.1/", false},
      {"https://", false},
      {"http://127.0.0.1 /", false},
      {"", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.url);
    EXPECT_EQ(IsAllowedAnalyticsUrl(k.url), k.allowed);
  }
  engine::LogCapture log;
  EXPECT_TRUE(ApplyCommandLine(std::vector<std::string>{"brassfang", "--analytics-url", "http://127.0.0.1:1/"}));
  EXPECT_EQ(TqGameAnalytics::baseUrlOverride, "http://127.0.0.1:1/");
  EXPECT_FALSE(ApplyCommandLine(std::vector<std::string>{"brassfang", "--analytics-url", "http://example.com/"}));
  EXPECT_EQ(TqGameAnalytics::baseUrlOverride, "http://127.0.0.1:1/") << "a refused address changes nothing";
  // The override is static state, so it is emptied again for whatever test runs next in this
  // process.
  TqGameAnalytics::baseUrlOverride.clear();
}


/// Queues one advert event named by a running number and remembers its name.
struct Events {
  std::vector<std::string> sent;
  void Queue(int count) {
    for (int i = 0; i < count; ++i) {
      // The number comes from the count of all events queued so far, and the struct outlives the
      // single runs. Ids therefore stay unique across restarts: Queue(4) gives e0 to e3, and
      // Queue(2) in the next run gives e4 and e5.
      std::string id = "e" + std::to_string(sent.size());
      TqGameAnalytics::EventAdWithObj(RnAdType::REWARD_VIDEO, RnAdStatus::REQUEST, AdEventParameter(id));
      sent.push_back(id);
    }
  }
};

/// The advert ids of every accepted upload, in arrival order, with the answer each got.
std::vector<std::pair<std::vector<std::string>, Mode>> Batches(const Collector& c) {
  std::vector<std::pair<std::vector<std::string>, Mode>> out;
  for (const collector::Accepted& a : c.accepted()) {
    if (a.path != "ae/ad") continue;
    std::vector<std::string> ids;
    // Only this test's events (the WeChat agent queues its own rewarded-video events too).
    for (const OrderedJson& e : OrderedJson::parse(a.request["ad_data"].get<std::string>()))
      if (e.value("ad_id", "").rfind("e", 0) == 0) ids.push_back(e["ad_id"]);
    // A batch is recorded even if the filter left it without ids, so entries here correspond one
    // to one with the accepted ae/ad uploads.
    out.emplace_back(ids, a.mode);
  }
  return out;
}

/// The queued events of this test (the WeChat agent queues its own rewarded-video events too).
size_t Queued() {
  size_t n = 0;
  for (const EventAdInfo& e : TqGameAnalytics::eventAdList)
    if (e.adEventParameter && e.adEventParameter->adId.rfind("e", 0) == 0) ++n;
  return n;
}

/// A local port with nothing listening on it.
int ClosedPort() {
  Collector probe({});
  EXPECT_TRUE(probe.Start());
  // The port is read before the probe is destroyed. The probe then stops listening, which leaves a
  // port number that was just free to use.
  return probe.port();
}

TEST(AnalyticsQueue, EveryEventArrivesInOrderThroughADownSlowErroringAndGarbledCollectorAcrossRestarts) {
  collector::Options options;
  options.port = ClosedPort();
  // The slow answer comes well after the client's time-out; every other answer well within it,
  // even on a loaded machine under the sanitizers (an answer that missed the time-out would be a
  // lost answer too, and its batch rightly sent again).
  options.slowMilliseconds = 3000;
  // The address is fixed by port because no collector exists yet. The one started later takes the
  // same port, so all three runs use identical settings and only the server's behaviour changes.
  json settings = {{"analyticsBaseUrl", "http://127.0.0.1:" + std::to_string(options.port) + "/"},
                   {"analyticsUploadIntervalSeconds", 1},
                   {"analyticsRetryMaxSeconds", 4},
                   {"analyticsBatchLimit", 3},
                   {"http_timeout_seconds", 2}};
  TempRoot root;
  Events events;

  // First run: nothing listens. The login fails (and is retried), the events wait in the store.
  {
    AnalyticsRun run(root.path, TqBuildTarget::Wechat, settings);
    engine::LogCapture log;
    run.Start();
    events.Queue(4);
    // Sixty frames are 15 game seconds. With the wait between logins limited to 4 seconds, that
    // leaves room for the two or more retry lines checked below.
    run.Run(60);
    EXPECT_EQ(Queued(), 4u);
    EXPECT_FALSE(TqGameAnalytics::uploadTaskRunning());
    EXPECT_GE(log.Count("登录将在"), 2) << "the login is tried again";
  }

  // Second run: the collector answers with an error, garbage, a refusal and slowly (past the
  // client's time-out, so an accepted batch loses its answer); events queued while a batch is in
  // flight go with a later batch. The run ends between uploads with events still waiting.
  Collector c(options);
  ASSERT_TRUE(c.Start());
  // One entry is used per request. The first two go to the failed login and its retry, the
  // remaining four to advert uploads. All four count as failures for the client, which is why at
  // least four failure lines and no success line are expected.
  c.SetScript({Mode::Error, Mode::Ok /* login */, Mode::Garbage, Mode::Refuse, Mode::Slow, Mode::Error});
  {
    AnalyticsRun run(root.path, TqBuildTarget::Wechat, settings);
    engine::LogCapture log;
    run.Start();
    EXPECT_EQ(Queued(), 4u) << "the stored queue is resumed";
    // Waiting for a batch in flight makes the next two events arrive in the middle of an upload.
    // They must neither be removed with that batch nor get lost when it fails.
    ASSERT_TRUE(run.RunUntil([] { return TqGameAnalytics::isProcessQueue; }));
    events.Queue(2);
    // Both conditions are needed: an empty script only says that the last answer was chosen, while
    // the cleared flag says that the client has dealt with it. The higher frame limit allows for
    // the real seconds spent waiting on the slow answer.
    ASSERT_TRUE(run.RunUntil([&] { return c.scriptLeft() == 0 && !TqGameAnalytics::isProcessQueue; }, 5000));
    EXPECT_FALSE(TqGameAnalytics::eventAdList.empty());
    EXPECT_GE(log.Count("上报广告事件队列失败！"), 4);
    EXPECT_EQ(log.Count("上报广告事件队列成功!"), 0) << "no upload was answered as accepted";
  }

  // Third run: the collector is well again; everything waiting goes, and so do new events.
  {
    AnalyticsRun run(root.path, TqBuildTarget::Wechat, settings);
    run.Start();
    events.Queue(3);
    ASSERT_TRUE(run.RunUntil([] { return TqGameAnalytics::eventAdList.empty(); }, 5000));
    events.Queue(1);
    ASSERT_TRUE(run.RunUntil([&] { return TqGameAnalytics::eventAdList.empty(); }, 5000));
    // The stored entry is given up to ten more frames to disappear after the list in memory is
    // empty.
    EXPECT_TRUE(run.RunUntil([&] { return !run.prefs->HasKey("st_key_ad_queue_0"); }, 10));
    EXPECT_EQ(run.prefs->GetInt("st_key_ad_queue_tail", -1), 0) << "an empty queue starts again at 0";
  }
  EXPECT_EQ(c.rejected(), std::vector<std::string>{});

  // Every event arrived, in order; an event came twice only after a batch that was accepted
  // while its answer was lost.
  std::vector<std::string> arrived;
  std::map<std::string, Mode> firstAnswer;
  for (const auto& [ids, mode] : Batches(c)) {
    EXPECT_LE(ids.size(), 3u);
    for (const std::string& id : ids) {
      // emplace keeps the mode of the first accepted batch an id was in and reports whether the id
      // is new. A repeat is fine only if that first batch was answered slowly, because the
      // collector had then taken it while the client had already given up.
      auto [it, first] = firstAnswer.emplace(id, mode);
      if (first) {
        arrived.push_back(id);
      } else {
        EXPECT_EQ(it->second, Mode::Slow) << id << " was sent again though its batch was answered";
      }
    }
  }
  // Comparing the full lists checks loss, invention and order at once: the ten ids e0 to e9 must
  // each appear, in the order they were queued.
  EXPECT_EQ(arrived, events.sent);
}

TEST(AnalyticsQueue, TheStoredQueueIsBoundedAndSurvivesDamage) {
  TempRoot root;
  json settings = {{"analyticsBaseUrl", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"},
                   {"analyticsQueueLimit", 3}};
  Events events;
  {
    AnalyticsRun run(root.path, TqBuildTarget::Wechat, settings);
    engine::LogCapture log;
    run.Start();
    // With a limit of 3, the fourth event pushes out e0 and the fifth e1, leaving e2, e3 and e4.
    events.Queue(5);
    EXPECT_EQ(log.Count("广告事件队列已满(3)，丢弃最早的事件"), 2) << "one line per dropped event";
    run.Run(2);
  }
  // The store is damaged between runs: one entry is not readable, a stray entry lies outside
  // the range, and the end of the range is absurd.
  {
    engine::Preferences store(root.path + "/prefs.json");
    // Positions keep counting when old events are dropped, and the tail is one past the last
    // entry. Head 2 and tail 5 thus cover positions 2, 3 and 4, so the entry damaged below at
    // position 3 is e3.
    EXPECT_EQ(store.GetInt("st_key_ad_queue_head", -1), 2);
    EXPECT_EQ(store.GetInt("st_key_ad_queue_tail", -1), 5);
    store.SetString("st_key_ad_queue_3", "{not json");
    store.SetString("st_key_ad_queue_0", R"({"t":1,"s":1,"time":1})");
    // Loading must not walk blindly up to the stored tail, as this value would mean more than two
    // billion lookups.
    store.SetInt("st_key_ad_queue_tail", 2147483647);
    // The next run opens its own Preferences on the same file, so the damage has to be written to
    // disk first.
    store.Save();
  }
  {
    AnalyticsRun run(root.path, TqBuildTarget::Wechat, settings);
    engine::LogCapture log;
    run.Start();
    std::vector<std::string> ids;
    for (const EventAdInfo& e : TqGameAnalytics::eventAdList) ids.push_back(e.adEventParameter->adId);
    EXPECT_EQ(ids, (std::vector<std::string>{"e2", "e4"})) << "the damaged entry goes, the rest keep their order";
    EXPECT_EQ(log.Count("丢弃无法读取的广告事件"), 1);
    EXPECT_EQ(run.prefs->GetInt("st_key_ad_queue_tail", -1), 2) << "positions are numbered again from 0";
    // Five events were queued before, so this one is named e5. It brings the queue to exactly 3,
    // the limit, and nothing is dropped.
    events.Queue(1);
    run.Run(2);
  }
  {
    AnalyticsRun run(root.path, TqBuildTarget::Wechat, settings);
    run.Start();
    // A further restart shows that the renumbered store is itself readable: e2, e4 and e5 come
    // back with the new event last.
    ASSERT_EQ(TqGameAnalytics::eventAdList.size(), 3u);
    EXPECT_EQ(TqGameAnalytics::eventAdList.back().adEventParameter->adId, "e5");
  }
}

}  // namespace
}  // namespace brassfang
