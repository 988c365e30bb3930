// The studio's marketing pieces: which promoted games the panel may show and how its slots are
// filled, the icon cache against a local server (what is kept, what is refused), the remote
// switches and the list download keeping what the game had when an answer is bad, the rating
// outcomes, and the refusal of list addresses that are not web pages.
#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/app_info_item.h"
#include "game/shell/config.h"
#include "game/shell/data_manager.h"
#include "game/shell/game_element.h"
#include "game/shell/icon_cache.h"
#include "game/shell/more_game_context.h"
#include "game/shell/more_game_panel.h"
#include "game/shell/rate_panel_controller.h"
#include "shell_fixture.h"

namespace brassfang::testing {
namespace {

/// A small PNG made by SDL_image, `w` x `h`.
std::string PngBytes(int w = 8, int h = 8) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0xE8, 0xC3, 0x6A, 0xFF));
  // A memory stream cannot grow, so the encoded file has to fit in these 64 KiB. The single flat
  // colour keeps even the 2048 x 16 picture used below small enough.
  std::string buffer(64 * 1024, '\0');
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The final 0 leaves the stream open, so that its position, which is the number of bytes
  // written, can still be read to trim the buffer.
  IMG_SavePNG_RW(s, rw, 0);
  buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return buffer;
}

/// The studio's services on a local port: the switches file, the list and icons. Each answer is
/// set per path; every request is counted.
class StudioServer {
 public:
  // The handler runs on the server's threads while the test changes answers and reads counts, so
  // both sides take the same lock.
  StudioServer() {
    _server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(_mutex);
      // Counted before the answer is looked up, so requests that end in a 404 are included.
      ++_hits[req.path];
      auto it = _answers.find(req.path);
      if (it == _answers.end()) {
        res.status = 404;
        return;
      }
      res.status = it->second.first;
      res.set_content(it->second.second, "application/octet-stream");
    });
    // One request per connection, so no idle connection is left open to hold up the shutdown.
    _server.set_keep_alive_max_count(1);
    // The system picks a free port, which lets test programs run side by side. Binding before the
    // thread starts means the port is known when Url is first called.
    _port = _server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until the server is stopped, so it needs a thread of its own. The
    // constructor then waits for the server to run, so a test can send requests at once.
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes the listening call return and join() waits for it. Without the join, the handler
  // could touch members already gone, and destroying a running std::thread ends the program.
  ~StudioServer() {
    _server.stop();
    _thread.join();
  }
  // Replaces any earlier answer for the path, so a test can change what the service says between
  // two requests.
  void Answer(const std::string& path, int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[path] = {status, body};
  }
  int Hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Indexing adds a zero for a path that was not requested, so asking about it gives 0. This is
    // also why the method is not const.
    return _hits[path];
  }
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

 private:
  httplib::Server _server;
  std::thread _thread;
  int _port = 0;
  // Guards the two maps below, which the test and the server's threads share.
  std::mutex _mutex;
  std::map<std::string, std::pair<int, std::string>> _answers;
  std::map<std::string, int> _hits;
};

// `display` is the comma-separated list of ids that this entry wants promoted. The name is built
// from the id, so a test can tell from a label which app fills a slot.
AppInfo App(const std::string& id, const std::string& package, int zOrder = 0, const std::string& display = "") {
  AppInfo a;
  a.Id = id;
  a.PackageName = package;
  a.Name = "Game " + id;
  a.zOrder = zOrder;
  a.Display_App = display;
  return a;
}

std::vector<std::string> Ids(const std::vector<AppInfo>& apps) {
  std::vector<std::string> ids;
  for (const auto& a : apps) ids.push_back(a.Id);
  return ids;
}

// The entry whose package is this game's own decides by its Display_App which ids may be shown; it
// is left out itself. In the first row it names 3 and 7, so 9 drops out, and zOrder 1 before 5
// gives 7, 3. In the second row, 5 and 6 share zOrder 3 and keep their list order behind 4.
TEST(PromotionRulesTest, CandidatesFollowDisplayAppRemovedAndOrder) {
  const std::string self = Config::package_name;
  struct Case {
    const char* name;
    std::vector<AppInfo> apps;
    std::vector<std::string> removed;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"own entry names ids 3 and 7",
       {App("1", self, 0, "3, 7"), App("2", "p2"), App("3", "p3", 5), App("7", "p7", 1), App("9", "p9")},
       {},
       {"7", "3"}},
      {"an empty displayApp shows every other game by zOrder",
       {App("5", "p5", 3), App("1", self), App("4", "p4", -1), App("6", "p6", 3)},
       {},
       {"4", "5", "6"}},
      {"no own entry: every game",
       {App("2", "p2", 2), App("3", "p3", 1)},
       {},
       {"3", "2"}},
      {"Removed is never shown, named or not",
       {App("1", self, 0, "3,4"), App("3", "p3"), App("4", "p4")},
       {"p4"},
       {"3"}},
      {"Removed without a displayApp", {App("3", "p3"), App("4", "p4")}, {"p3"}, {"4"}},
      {"displayApp naming this game itself shows nothing of it",
       {App("1", self, 0, "1,2"), App("2", "p2")},
       {},
       {"2"}},
  };
  for (const Case& c : cases) {
    // Candidates gets the install state through a function, so the rules can be tried without
    // stored preferences. State 2 is Removed; 0 stands for a game with no state yet.
    auto stateOf = [&c](const std::string& package) {
      return std::find(c.removed.begin(), c.removed.end(), package) != c.removed.end() ? 2 : 0;
    };
    EXPECT_EQ(Ids(MoreGamePanel::Candidates(c.apps, stateOf)), c.expected) << c.name;
  }
}

TEST(PromotionRulesTest, IconCacheNamesAreSafeFileNames) {
  // These two addresses differ only after more than 300 equal characters. A name made by just
  // cutting the address at the length limit would be the same for both, and one icon would
  // overwrite the other.
  std::string longA = "https://cdn.example/" + std::string(300, 'a') + "/x.png";
  std::string longB = "https://cdn.example/" + std::string(300, 'a') + "/y.png";
  for (const std::string& url : {std::string("https://cdn.example/icons/a.png?size=128&v=1"),
                                 std::string("http://h/\xE9\x87\x91.png"), std::string("/../../etc/passwd"), longA}) {
    // The permitted characters include neither a dot nor a slash, so even the address with
    // parent-folder steps becomes a single plain file name.
    std::string name = IconCacheFileName(url);
    EXPECT_FALSE(name.empty()) << url;
    EXPECT_LE(name.size(), 161u) << url;
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos)
        << url << " -> " << name;
  }
  EXPECT_EQ(IconCacheFileName("ab?"), "YWI_");  // "/" of the plain alphabet becomes "_"
  EXPECT_NE(IconCacheFileName(longA), IconCacheFileName(longB));
}

TEST(PromotionRulesTest, RatingMailAddressIsEscaped) {
  EXPECT_EQ(RatePanelController::MailUrl("help@studio.example"),
            "mailto:help@studio.example?subject=Brassfang%20&body=Hello%20Kestrel%20Studio%21%0A");
  // Escaping works on the UTF-8 bytes, so é becomes the two groups %C3%A9. A space becomes %20 and
  // not a plus sign, while a real plus is written as %2B.
  EXPECT_EQ(RatePanelController::Escape("a+b c&d=é"), "a%2Bb%20c%26d%3D%C3%A9");
}

// Gives a test its own studio server and a shell world whose addresses point at it, and collects
// the log lines. Requests are answered asynchronously, so a test triggers one, calls Settle and
// then looks at the result.
class PromotionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MyGamemanager::language = 1;
    // The settings are overridden before the world is built, so that anything reading them during
    // its start already gets the local server.
    SetShellSettingOverride("studioHost", server.Url());
    SetShellSettingOverride("moreGamesHost", server.Url());
    SetShellSettingOverride("storePageUrl", "https://store.example/apps/details?id=com.kestrel.brassfang");
    SetShellSettingOverride("supportEmail", "help@studio.example");
    WorldOptions options;
    options.http = true;
    world = std::make_unique<ShellWorld>(PrefsPath(), options);
    // The previous sink is kept for TearDown. The new one is installed after the world is made, so
    // the world's own start-up lines are not collected.
    oldSink = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
  }
  // The sink goes first, because its lambda writes into this fixture. The world goes before the
  // base class cleans up what it set up.
  void TearDown() override {
    engine::Log::SetSink(oldSink);
    world.reset();
    ShellTest::TearDown();
  }
  engine::Engine& E() { return *world->engine; }
  /// Delivers every answer in flight (and what the callbacks start in turn).
  void Settle() {
    // A picture or list may take several steps: the answer arrives, a frame lets objects react,
    // and that may send the next request. Three rounds cover such chains, and a longer one would
    // need more.
    for (int i = 0; i < 3; ++i) {
      world->http->PollUntilIdle(5);
      E().RunFrames(1, 1.0 / 60);
    }
  }
  // Searches for part of a line in everything collected since the list was last cleared.
  bool Logged(const std::string& part) const {
    return std::any_of(logLines.begin(), logLines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  /// A slot as the scenes build it: an icon image and a name label.
  AppInfoItem* Slot(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* o = E().NewObject(name, parent);
    auto* item = o->AddComponent<AppInfoItem>();
    engine::GameObject* icon = E().NewObject("Icon", o);
    icon->AddComponent<engine::RectTransform>();
    item->Icon = icon->AddComponent<engine::Image>();
    // The icon begins fully transparent, so a test that later finds it white knows that the
    // picture was really put in place.
    item->Icon->color = {1, 1, 1, 0};
    engine::GameObject* label = E().NewObject("Name", o);
    label->AddComponent<engine::RectTransform>();
    item->Name = label->AddComponent<engine::Label>();
    return item;
  }
  /// A list text of `apps` as the service sends it, each icon at /icons/<id>.png.
  std::string ListText(const std::vector<AppInfo>& apps) {
    // Builds the nesting that the list reader expects, with the apps under _embedded. The gold
    // amount is sent as a text, unlike zorder, which is a number.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : apps)
      list.push_back({{"id", a.Id}, {"appId", "a" + a.Id}, {"packageName", a.PackageName}, {"description", ""},
                      {"icon", server.Url("/icons/" + a.Id + ".png")}, {"name", a.Name}, {"url", a.URL},
                      {"displayApp", a.Display_App}, {"zorder", a.zOrder}, {"gold", "50"}});
    return nlohmann::json{{"_embedded", {{"apps", list}}}}.dump();
  }
  std::string CachePath(const std::string& url) { return IconCachePath(E(), url); }

  // Declared before the world and so destroyed after it, which keeps the port open as long as the
  // world may send requests.
  StudioServer server;
  std::unique_ptr<ShellWorld> world;
  std::vector<std::string> logLines;
  engine::Log::Sink oldSink;
};

TEST_F(PromotionTest, PanelShowsEachCandidateOnceAndHidesSpareSlots) {
  const std::string png = PngBytes();
  // App 5 gets no icon answer, because the game's own entry names just 3 and 7 and the panel
  // should not ask for it.
  for (const char* id : {"3", "7"}) server.Answer(std::string("/icons/") + id + ".png", 200, png);
  MoreGameContext::Processjson(
      E(), ListText({App("1", Config::package_name, 0, "3,7"), App("3", "p3"), App("5", "p5"), App("7", "p7")}));
  std::set<std::string> seenOrders;
  // Fixed seeds make the run repeatable. Six of them are enough for both orders of the two
  // candidates to turn up, which is checked after the loop.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    E().random().Seed(seed);
    engine::GameObject* root = E().NewObject("MoreGames");
    // The root stays inactive while its slots are added. Otherwise the panel could start with an
    // empty list and fill nothing.
    root->SetActive(false);
    auto* panel = root->AddComponent<MoreGamePanel>();
    for (int i = 0; i < 3; ++i) panel->listGames.push_back(Slot(root, "Slot" + std::to_string(i)));
    root->SetActive(true);
    E().RunFrames(1, 1.0 / 60);  // Start fills the slots
    Settle();
    std::string order;
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(panel->listGames[i]->gameObject().activeSelf()) << "seed " << seed << " slot " << i;
      order += panel->listGames[i]->Name->text + ";";
      // White means that the icon has arrived and been shown, since Slot creates it with alpha 0.
      EXPECT_EQ(panel->listGames[i]->Icon->color, engine::Color::White());
    }
    EXPECT_TRUE(order == "Game 3;Game 7;" || order == "Game 7;Game 3;") << order;
    EXPECT_FALSE(panel->listGames[2]->gameObject().activeSelf()) << "two candidates, three slots";
    seenOrders.insert(order);
    // The old panel is removed, with a frame to carry it out, so that it cannot react while the
    // next seed's panel is tested.
    E().Destroy(root);
    E().RunFrames(1, 1.0 / 60);
  }
  EXPECT_EQ(seenOrders.size(), 2u) << "the slots take the candidates in a random order";
  // Each icon was fetched once; later panels read it from the cache.
  EXPECT_EQ(server.Hits("/icons/3.png"), 1);
  EXPECT_EQ(server.Hits("/icons/7.png"), 1);
}

TEST_F(PromotionTest, IconsThatAreNotSanePicturesHideTheSlotAndAreNotKept) {
  std::string bomb = PngBytes();
  // In a PNG the width follows 8 signature bytes, 4 length bytes and 4 type bytes, so it starts at
  // offset 16 with the high byte first. The value 0x0000EA60 is 60000. The file itself stays tiny,
  // so a check on the download size alone would let it through.
  bomb[16] = 0, bomb[17] = 0, bomb[18] = static_cast<char>(0xEA), bomb[19] = 0x60;  // declares 60000 pixels wide
  server.Answer("/icons/ok.png", 200, PngBytes());
  server.Answer("/icons/text.png", 200, "<html>not a picture</html>");
  server.Answer("/icons/bomb.png", 200, bomb);
  // A valid picture that decodes without trouble; it is refused for its dimensions.
  server.Answer("/icons/big.png", 200, PngBytes(2048, 16));
  // Begins with the real PNG signature but goes on with 2 MiB of filler, so looking at the first
  // bytes alone would accept it.
  server.Answer("/icons/huge.png", 200, std::string("\x89PNG\r\n\x1a\n") + std::string(2u << 20, 'x'));
  struct Case {
    const char* path;
    bool shown;
  };
  // The last path has no answer set, so the server replies with 404.
  const Case cases[] = {{"/icons/ok.png", true},    {"/icons/text.png", false}, {"/icons/bomb.png", false},
                        {"/icons/big.png", false},  {"/icons/huge.png", false}, {"/icons/missing.png", false}};
  for (const Case& c : cases) {
    AppInfoItem* item = Slot(nullptr, "Slot");
    AppInfo info = App("1", "p1");
    info.IconURL = server.Url(c.path);
    item->LoadInfo(info);
    Settle();
    // The visible slot and the cache file go together: a refused download hides the slot and
    // leaves nothing on disk that a later load could pick up.
    EXPECT_EQ(item->gameObject().activeSelf(), c.shown) << c.path;
    EXPECT_EQ(std::filesystem::exists(CachePath(info.IconURL)), c.shown) << c.path;
    if (c.shown) {
      // The cache file sits directly in the data folder, and the image reads it from there.
      EXPECT_EQ(std::filesystem::path(CachePath(info.IconURL)).parent_path(), dir);
      // The sprite path is relative to the data root, while the cache path is not. Bringing both
      // to canonical form lets two spellings of the same file compare equal.
      EXPECT_EQ(std::filesystem::weakly_canonical(std::filesystem::path(E().resources().dataRoot()) / item->Icon->sprite),
                std::filesystem::weakly_canonical(CachePath(info.IconURL)));
    }
  }
  // A cache file that went bad is deleted and its slot hides, without a new download.
  std::string url = server.Url("/icons/ok.png");
  // Overwrites the file cached by the first row of the table, so this load finds an existing entry
  // whose content is no picture.
  std::ofstream(CachePath(url), std::ios::binary | std::ios::trunc) << "garbage";
  AppInfoItem* item = Slot(nullptr, "Slot");
  AppInfo info = App("1", "p1");
  info.IconURL = url;
  item->LoadInfo(info);
  Settle();
  EXPECT_FALSE(item->gameObject().activeSelf());
  EXPECT_FALSE(std::filesystem::exists(CachePath(url)));
  // The one request is the one from the table above; deleting the bad file did not lead to a
  // second.
  EXPECT_EQ(server.Hits("/icons/ok.png"), 1);
}

// A good answer changes just the members it contains, and any other answer changes nothing. In the
// second row facebook goes off while video, which is not mentioned, stays true. The row with 20000
// spaces is valid JSON and would switch video off, but it is refused for its length.
TEST_F(PromotionTest, RemoteSwitchesAreKeptWhenTheAnswerIsBad) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool video, facebook;  // after the answer, both switches starting true
    const char* logged;
  };
  const Case cases[] = {
      {"both switches off", 200, R"({"video": false, "facebook": false})", false, false, nullptr},
      {"one member", 200, R"({"facebook": false})", true, false, nullptr},
      {"a server error", 500, R"({"video": false})", true, true, "WWW Error: "},
      {"not JSON", 200, "<html>maintenance</html>", true, true, "not a JSON object"},
      {"a text where a boolean belongs", 200, R"({"video": "false"})", true, true, "not a boolean"},
      {"too long", 200, R"({"video": false, "pad": ")" + std::string(20000, ' ') + "\"}", true, true, "bytes"},
  };
  for (const Case& c : cases) {
    // Both switches go back to true before every row, so an expected true means the old value was
    // kept and not that a previous row left it there.
    Context::video = true;
    Context::facebook = true;
    logLines.clear();
    server.Answer("/games/brassfang.txt", c.status, c.body);
    MoreGameContext::LoadGameConfig(E());
    Settle();
    EXPECT_EQ(Context::video, c.video) << c.name;
    EXPECT_EQ(Context::facebook, c.facebook) << c.name;
    if (c.logged) EXPECT_TRUE(Logged(c.logged)) << c.name;
  }
  // Six rows and six requests: a bad answer is not retried, and a good one does not stop the next
  // call from asking again.
  EXPECT_EQ(server.Hits("/games/brassfang.txt"), 6);
}

// The stored text is the fallback when the service fails, so it may be replaced only by an answer
// that really holds a list.
TEST_F(PromotionTest, ListDownloadReplacesTheStoredListOnlyWithAList) {
  const std::string path = "/Mossrat/apps/search/findByType";
  const std::string first = ListText({App("2", "p2")});
  server.Answer(path, 200, first);
  MoreGameContext::LoadJSON(E());
  Settle();
  // The answer is stored exactly as received, not parsed and written out again.
  EXPECT_EQ(world->prefs->GetString("CACHED_ADS", ""), first);
  // The 503 carries a perfectly good list, so the status alone must rule it out. The third body is
  // valid JSON with a text where the list belongs. In the last, an id of 614400 digits appears in
  // four fields, which makes the text more than 2.4 million characters long.
  for (auto [status, body] : {std::pair<int, std::string>{503, ListText({App("3", "p3")})},
                              {200, "<html>502 Bad Gateway</html>"},
                              {200, R"({"_embedded": {"apps": "none"}})"},
                              {200, ListText({App(std::string(600 * 1024, '9'), "p9")})}}) {
    server.Answer(path, status, body);
    MoreGameContext::LoadJSON(E());
    Settle();
    EXPECT_EQ(world->prefs->GetString("CACHED_ADS", ""), first) << status << " " << body.substr(0, 40);
  }
  // One good download and four bad ones, with no repeats.
  EXPECT_EQ(server.Hits(path), 5);
}

TEST_F(PromotionTest, RatingOutcomes) {
  struct Case {
    int stars;
    int countBefore;
    std::string opened;
    int countAfter;
  };
  // One to four stars lead to this mail and five to the store page. The device's last address is
  // not cleared between rows, so the row without stars finds the mail left by the row before it.
  // Moving that row would change what it has to expect.
  const std::string mail = "mailto:help@studio.example?subject=Brassfang%20&body=Hello%20Kestrel%20Studio%21%0A";
  const Case cases[] = {
      {5, 4, "https://store.example/apps/details?id=com.kestrel.brassfang", -99},
      {4, 4, mail, -99},
      {1, 4, mail, -99},
      {0, 4, mail, 4},  // no star given: asked again later
  };
  for (const Case& c : cases) {
    world->prefs->SetInt("RATING_OPENED_COUNT", c.countBefore);
    engine::GameObject* o = E().NewObject("Rater");
    o->SetActive(false);
    auto* rater = o->AddComponent<RatePanelController>();
    // With dismissal on, the object would deactivate itself as soon as it is enabled, and there
    // would be no panel to vote in.
    rater->dismissOnEnable = false;
    engine::GameObject* panel = E().NewObject("Panel", o);
    rater->ratePanel = panel;
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* star = E().NewObject("Star", panel);
      star->AddComponent<engine::RectTransform>();
      rater->starObjects.push_back(star->AddComponent<engine::Image>());
    }
    rater->starSprites = {"empty.svg", "full.svg"};
    o->SetActive(true);
    // Clicking five first lights every star, so the second click has to put out those above the
    // chosen number as well as light the ones below.
    rater->OnClickStar(5);
    rater->OnClickStar(c.stars);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(rater->starObjects[i]->sprite, i < c.stars ? "full.svg" : "empty.svg") << c.stars << " star " << i;
    ASSERT_TRUE(rater->isOpening());
    rater->OnClickVoteOK();
    EXPECT_EQ(world->device->lastOpenedUrl(), c.opened) << c.stars;
    // A vote with stars stores -99, the value at which the prompt stops counting and stays closed.
    // Without stars the count remains as it was.
    EXPECT_EQ(world->prefs->GetInt("RATING_OPENED_COUNT", 0), c.countAfter) << c.stars;
    EXPECT_FALSE(rater->isOpening());
    E().Destroy(o);
  }
}

TEST_F(PromotionTest, RatingPromptCountsStartsButIsDismissedInTheGame) {
  // Builds a rater whose panel starts hidden, so that isOpening tells whether the prompt opened
  // it. `blocked` makes another panel active, which holds the prompt back. The object is activated
  // last, when every reference is set.
  auto make = [this](bool dismiss, bool blocked) {
    engine::GameObject* o = E().NewObject("Rater");
    o->SetActive(false);
    auto* rater = o->AddComponent<RatePanelController>();
    rater->dismissOnEnable = dismiss;
    engine::GameObject* panel = E().NewObject("Panel", o);
    panel->SetActive(false);
    rater->ratePanel = panel;
    engine::GameObject* other = E().NewObject("Other");
    other->SetActive(blocked);
    rater->otherPanels.push_back(other);
    o->SetActive(true);
    E().RunFrames(1, 1.0 / 60);
    return rater;
  };
  struct Case {
    int count;
    bool blocked;
    bool shown;
    int after;
  };
  // Each start adds one to the count. Going from 3 to 4 shows nothing and going from 4 to 5 opens
  // the prompt. With 9 stored, another open panel blocks it, yet the start is still counted as 10.
  // At -99 the count does not move.
  const Case cases[] = {{0, false, false, 1}, {3, false, false, 4}, {4, false, true, 5},
                        {9, true, false, 10}, {-99, false, false, -99}};
  for (const Case& c : cases) {
    world->prefs->SetInt("RATING_OPENED_COUNT", c.count);
    RatePanelController* rater = make(false, c.blocked);
    EXPECT_EQ(rater->isOpening(), c.shown) << c.count;
    EXPECT_EQ(world->prefs->GetInt("RATING_OPENED_COUNT", 0), c.after) << c.count;
    if (c.shown) {
      rater->OnClickCancelVote();
      EXPECT_FALSE(rater->isOpening());
      // Cancelling puts the count back to zero, unlike a vote, so the player will be asked again
      // after further starts.
      EXPECT_EQ(world->prefs->GetInt("RATING_OPENED_COUNT", 0), 0);
    }
  }
  // As the scenes have it: the object goes away at once and the count starts again.
  world->prefs->SetInt("RATING_OPENED_COUNT", 7);
  RatePanelController* rater = make(true, false);
  EXPECT_FALSE(rater->gameObject().activeSelf());
  EXPECT_FALSE(rater->isOpening());
  // The default of -1 shows that a zero was really stored; a deleted entry would read as -1.
  EXPECT_EQ(world->prefs->GetInt("RATING_OPENED_COUNT", -1), 0);
}

TEST_F(PromotionTest, AddressesFromTheListOpenOnlyWhenTheyAreWebPages) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {{"https://store.example/app/p1", true},
                        {"HTTP://store.example/app/p1", true},
                        {"javascript:alert(1)", false},
                        {"file:///etc/passwd", false},
                        {"mailto:someone@example.com", false},
                        {"intent://scan/#Intent;scheme=zxing;end", false},
                        {"https://", false},
                        {"https:///etc/passwd", false},
                        {"https://store.example/a b", false}};
  for (const Case& c : cases) {
    const std::string before = "https://before.example/";
    // Opening a known address first makes a refusal visible: the device still reports this one.
    world->device->OpenUrl(before);
    AppInfoItem* item = Slot(nullptr, "Slot");
    item->openURL = c.url;
    item->OnOpenButtonClick();
    EXPECT_EQ(world->device->lastOpenedUrl(), c.opened ? c.url : before) << c.url;

    // The install offer: a refused address is no install.
    engine::GameObject* o = E().NewObject("Offer");
    auto* offer = o->AddComponent<GameElement>();
    // The icon address is empty because this test is about the button alone.
    offer->SetInfo("Title", "Text", "", 50, c.url, "p1");
    world->device->OpenUrl(before);
    // The state is stored per package and outlasts the row, so it is set back to 0. The 1 expected
    // below can then only come from this click.
    DataManager::SetAppState(E(), "p1", 0);
    offer->OnOpenButtonClick();
    EXPECT_EQ(world->device->lastOpenedUrl(), c.opened ? c.url : before) << c.url;
    EXPECT_EQ(DataManager::GetAppState(E(), "p1"), c.opened ? 1 : 0) << c.url;
  }
}

TEST_F(PromotionTest, InstallOfferFollowsTheInstallState) {
  server.Answer("/icons/o.png", 200, PngBytes());
  engine::GameObject* o = E().NewObject("Offer");
  auto* offer = o->AddComponent<GameElement>();
  // Creates a child of the offer with a RectTransform and a Label, and hands back the label to be
  // wired into one of the offer's fields.
  auto label = [this, o](const char* name) {
    engine::GameObject* l = E().NewObject(name, o);
    l->AddComponent<engine::RectTransform>();
    return l->AddComponent<engine::Label>();
  };
  offer->Title = label("Title");
  offer->Description = label("Description");
  offer->Price = label("Price");
  offer->ButtonText = label("Button");
  offer->ButtonText->text = "Get";
  engine::GameObject* icon = E().NewObject("Icon", o);
  icon->AddComponent<engine::RectTransform>();
  offer->Icon = icon->AddComponent<engine::Image>();

  struct Case {
    int state;
    const char* button;
  };
  // State 2 reads Removed, while values outside the known states, such as 7 and -1, fall back to
  // Install. The states 0 and 1 both show Get.
  for (const Case& c : {Case{0, "Get"}, Case{1, "Get"}, Case{2, "Removed"}, Case{7, "Install"}, Case{-1, "Install"}}) {
    // Set back in every pass, so that a text written for the previous state cannot pass as this
    // one's result.
    offer->ButtonText->text = "Get";
    DataManager::SetAppState(E(), "com.studio.other", c.state);
    offer->SetInfo("Other game", "Its text", server.Url("/icons/o.png"), 300, "https://store.example/other",
                   "com.studio.other");
    Settle();
    EXPECT_EQ(offer->ButtonText->text, c.button) << c.state;
    // The price label shows the reward with a plus sign, while the amount itself is kept as a
    // number in gold.
    EXPECT_EQ(offer->Price->text, "+300");
    EXPECT_EQ(offer->gold, 300);
    EXPECT_TRUE(o->activeSelf());
  }
  // Installing and Removed ignore the button; anything else opens the page once and is Installing.
  for (int state : {1, 2}) {
    DataManager::SetAppState(E(), "com.studio.other", state);
    world->device->OpenUrl("https://before.example/");
    // For a game that is Installing or Removed, the click must neither open the page nor change
    // the state; otherwise a removed game could be started on its way again.
    offer->OnOpenButtonClick();
    EXPECT_EQ(world->device->lastOpenedUrl(), "https://before.example/") << state;
    EXPECT_EQ(DataManager::GetAppState(E(), "com.studio.other"), state);
  }
  // From state 0 the click does both things at once: it opens the store page and moves the state
  // on to 1.
  DataManager::SetAppState(E(), "com.studio.other", 0);
  offer->OnOpenButtonClick();
  EXPECT_EQ(world->device->lastOpenedUrl(), "https://store.example/other");
  EXPECT_EQ(DataManager::GetAppState(E(), "com.studio.other"), 1);
  // The state is read again when the application comes back.
  DataManager::SetAppState(E(), "com.studio.other", 2);
  offer->OnApplicationFocus(true);
  EXPECT_EQ(offer->ButtonText->text, "Removed");
  // SetInfo ran five times with the same icon address, but the cache served all but the first.
  EXPECT_EQ(server.Hits("/icons/o.png"), 1);
}

}  // namespace
}  // namespace brassfang::testing
