// Scripted input and record/replay: a recorded run replays to the same state bit for bit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"

namespace inputtest {
namespace {

using namespace engine;

// Takes scripted input from JSON text to playback, then records a live run and replays it. The
// parser tests cover the accepted event forms and the messages for bad ones, and a playback test
// checks in which frame events arrive. For record and replay, RunWorld builds the same physics
// scene each time and samples each moving body after every frame, while Runner turns input into
// forces. BitEqual then compares the samples of two runs, so any difference in input timing or
// simulation shows up.
TEST(InputScriptTest, ParsesEveryEventKind) {
  std::string error;
  auto script = InputScript::Parse(R"({"events":[
      {"frame":10,"key":"Space","down":true},
      {"time":1.5,"axis":"Horizontal","value":1},
      {"frame":20,"button":"Jump","down":true},
      {"frame":30,"pointer":[100,200],"down":true,"finger":0},
      {"frame":31,"pointer":[120,200],"finger":0,"phase":"Moved"},
      {"frame":32,"pointer":[5,6]},
      {"frame":33,"pointer":[7,8],"down":true},
      {"frame":34,"mouseButton":1,"down":false},
      {"frame":35,"scroll":[0,-1]},
      {"frame":36,"focus":false},
      {"frame":37,"pause":true},
      {"frame":38,"padAxis":"Vertical","value":-0.5},
      {"frame":39,"padButton":"Fire","down":true},
      {"frame":40,"quit":true}]})",
                                     "script.json", &error);
  ASSERT_TRUE(script) << error;
  const auto& ev = script->events;
  // The 14 entries give 15 events. The split entry fills places 6 and 7, which moves the later
  // ones up by one and puts Quit at 14.
  ASSERT_EQ(ev.size(), 15u);  // the mouse pointer with "down" is a move and a press
  EXPECT_EQ(ev[0].kind, InputEvent::Kind::Key);
  EXPECT_EQ(ev[0].key, KeyCode::Space);
  EXPECT_EQ(ev[1].time, 1.5);
  // An event placed by time carries -1 as its frame.
  EXPECT_EQ(ev[1].frame, -1);
  EXPECT_EQ(ev[3].finger, 0);
  // A finger entry with "down" and no "phase" is read as Began.
  EXPECT_EQ(ev[3].phase, TouchPhase::Began);
  EXPECT_EQ(ev[4].phase, TouchPhase::Moved);
  // Without a "finger" the pointer is the mouse, marked by -1.
  EXPECT_EQ(ev[5].finger, -1);
  EXPECT_EQ(ev[7].kind, InputEvent::Kind::MouseButton);
  EXPECT_EQ(ev[14].kind, InputEvent::Kind::Quit);
  // Writing and reading again gives the same events.
  auto again = InputScript::Parse(script->ToJson(), "again", &error);
  ASSERT_TRUE(again) << error;
  // Comparing the two JSON texts covers every field that ToJson writes.
  EXPECT_EQ(again->ToJson(), script->ToJson());
}

TEST(InputScriptTest, BadEventsNameTheFileAndPlace) {
  struct Case {
    const char* json;
    // Only a part of the expected text, as it is looked up inside the full error message.
    const char* message;
  } cases[] = {
      {"not json", "script.json: not valid JSON"},
      {R"({"evts":[]})", "script.json: $: expected an object with an \"events\" array"},
      {R"({"events":[{"key":"Space","down":true}]})", "$.events[0]: needs exactly one of"},
      {R"({"events":[{"frame":1,"key":"Spase","down":true}]})", "$.events[0]: unknown key \"Spase\""},
      {R"({"events":[{"frame":1},{"frame":2,"key":"A"}]})", "$.events[0]: no event kind"},
      {R"({"events":[{"frame":1,"key":"A","down":true,"extra":1}]})", "unknown field \"extra\""},
      {R"({"events":[{"frame":-3,"key":"A","down":true}]})", "\"frame\" must be a frame number"},
      {R"({"events":[{"frame":1,"pointer":[1],"finger":0}]})", "\"pointer\" must be [x, y]"},
      {R"({"events":[{"frame":1,"pointer":[1,2],"finger":0,"phase":"Hover"}]})", "\"phase\" must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.json, "script.json", &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(InputScript::LoadFile("/nonexistent/script.json", &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(InputScriptTest, EventsPlayInTheirFrameOrAtTheirTime) {
  Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .loadProjectSettings = false});
  Input& input = e.AddSubsystem(std::make_unique<Input>());
  auto script = InputScript::Parse(R"({"events":[
      {"frame":3,"key":"Space","down":true},
      {"frame":3,"key":"Space","down":false},
      {"time":0.1,"button":"Fire","down":true},
      {"frame":5,"axis":"Horizontal","value":-1}]})",
                                     "s");
  ASSERT_TRUE(script);
  input.SetScript(*script);
  std::vector<int64_t> spaceDown, fireDown, left;
  for (int i = 0; i < 8; ++i) {
    e.Frame(0.02);
    // Read after Frame, this is the number of the frame that has just run, counted from 1.
    int64_t f = e.time().frameCount;
    if (input.GetKeyDown(KeyCode::Space)) spaceDown.push_back(f);
    if (input.GetButtonDown("Fire")) fireDown.push_back(f);
    if (input.GetAxis("Horizontal") == -1) left.push_back(f);
  }
  // The press and the release both fall in frame 3, and the down edge is still seen there.
  EXPECT_EQ(spaceDown, (std::vector<int64_t>{3}));
  EXPECT_EQ(fireDown, (std::vector<int64_t>{5}));  // realtime 0.1 s is reached in frame 5
  // A scripted axis jumps straight to -1 without the key ramp and holds until something changes
  // it.
  EXPECT_EQ(left, (std::vector<int64_t>{5, 6, 7, 8}));
  // The script is over once its last event has played, even though the axis and the button it set
  // are still held.
  EXPECT_FALSE(input.scriptRunning());
}

/// Steers a body from input: runs on the horizontal axis, jumps on "Jump", and plays the
/// on-screen joystick itself from touches (as the joystick widget does) in Update.
class Runner : public Component {
 public:
  // Physics forces belong in the fixed step, which need not run once per frame. The jump flag
  // carries a press over from Update, and clearing it gives one impulse per press even when
  // several steps run in a row.
  void FixedUpdate() override {
    Input& in = *engine().Get<Input>();
    auto* rb = GetComponent<Rigidbody2D>();
    rb->AddForce({in.GetAxis("Horizontal") * 40, 0});
    if (jump) {
      rb->AddForce({0, 6}, ForceMode2D::Impulse);
      jump = false;
    }
  }
  void Update() override {
    Input& in = *engine().Get<Input>();
    if (in.GetButtonDown("Jump")) jump = true;
    const Touch* t = in.FindTouch(0);
    // Maps the finger's x to an axis value around 200: 260 gives 0.6 and 120 gives -0.8. With no
    // touch it is set back to 0, because a virtual axis keeps its last value. This runs in live
    // and replayed runs alike.
    in.SetVirtualAxis("Horizontal", t ? (t->position.x - 200) / 100 : 0.0f);
  }
  bool jump = false;
};

// Both lists hold one entry per body per frame, the player first and then the four crates. Sample
// i therefore belongs to frame i / 5 + 1 and body i % 5.
struct RunState {
  std::vector<Vec2> positions;
  std::vector<Vec2> velocities;
};

/// A small world: ground, a player steered by Runner, crates it pushes around. Returns the
/// player's and crates' positions after every frame.
RunState RunWorld(const std::function<void(Engine&, Input&, int frame)>& live, const std::string& record,
             const std::string& replay, int frames) {
  Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .loadProjectSettings = false});
  Input& input = e.AddSubsystem(std::make_unique<Input>());
  e.AddSubsystem(std::make_unique<Physics2D>());
  GameObject* ground = e.NewObject("ground");
  ground->transform().SetPosition({0, -0.5f});
  ground->AddComponent<BoxCollider2D>()->SetSize({100, 1});
  GameObject* player = e.NewObject("player");
  player->transform().SetPosition({0, 1});
  player->AddComponent<Rigidbody2D>()->SetFixedRotation(true);
  player->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
  player->AddComponent<Runner>();
  // The player must stay first, because the replay test picks out its position by index.
  std::vector<GameObject*> bodies{player};
  for (int i = 0; i < 4; ++i) {
    GameObject* crate = e.NewObject("crate");
    // Gives the crates x = 2, 3.1, 4.2 and 5.3, with y switching between 0.5 and 1.7, so that some
    // of them drop at the start.
    crate->transform().SetPosition({2.0f + i * 1.1f, 0.5f + (i % 2) * 1.2f});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>();
    bodies.push_back(crate);
  }
  if (!record.empty()) {
    // Recording and replay both start before the first frame, so that frame numbers mean the same
    // in both runs.
    EXPECT_TRUE(input.StartRecording(record));
  }
  if (!replay.empty()) {
    EXPECT_TRUE(input.LoadReplay(replay));
  }
  RunState state;
  for (int f = 1; f <= frames; ++f) {
    // What is injected here takes effect in frame f, as the Frame call follows at once.
    if (live) live(e, input, f);
    // Uneven frame times, as on a device.
    e.Frame(f % 3 == 0 ? 0.033 : 0.016);
    for (GameObject* b : bodies) {
      state.positions.push_back(b->transform().position());
      state.velocities.push_back(b->GetComponent<Rigidbody2D>()->velocity());
    }
  }
  if (!record.empty()) {
    EXPECT_TRUE(input.StopRecording());
  }
  return state;
}

// Stricter than comparing with ==: 0 and -0 count as different. The sizes are compared first so
// that memcmp stays inside both arrays.
bool BitEqual(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec2)) == 0;
}

TEST(InputReplayTest, RecordedRunReplaysBitForBit) {
  // The process id keeps test runs going on at the same time from sharing a file.
  std::string file = (std::filesystem::temp_directory_path() / ("brass_input_replay_test_" + std::to_string(::getpid()) + ".json")).string();
  // A file left by an earlier run would make the exists check below pass without any recording.
  std::remove(file.c_str());
  // Live input between frames: keys, a jump, a finger on the joystick, focus changes.
  auto player = [](Engine&, Input& in, int f) {
    if (f == 5) in.InjectKey(KeyCode::RightArrow, true);
    if (f == 40) in.InjectKey(KeyCode::RightArrow, false);
    // Press and release land in the same frame. The down edge alone is enough for Runner to jump.
    if (f == 45 || f == 110) {
      in.InjectKey(KeyCode::Space, true);
      in.InjectKey(KeyCode::Space, false);
    }
    if (f == 60) in.InjectTouch(0, {260, 500}, TouchPhase::Began);
    // The finger moves between x = 260 and 260 + 6 * 13.3 = 339.8, which Runner turns into axis
    // values from 0.6 to about 1.4.
    if (f > 60 && f < 100) in.InjectTouch(0, {260.0f + static_cast<float>(f % 7) * 13.3f, 500}, TouchPhase::Moved);
    if (f == 100) in.InjectTouch(0, {120, 500}, TouchPhase::Ended);
    if (f == 120) in.InjectFocus(false);
    if (f == 122) in.InjectFocus(true);
  };
  RunState live = RunWorld(player, file, "", 160);
  ASSERT_TRUE(std::filesystem::exists(file));
  // The run really moved things.
  EXPECT_GT(live.positions[160 * 5 - 5].x, 1.0f);

  // No live callback is passed, so the recorded file is the only source of injected input.
  RunState replayed = RunWorld(nullptr, "", file, 160);
  EXPECT_TRUE(BitEqual(live.positions, replayed.positions));
  EXPECT_TRUE(BitEqual(live.velocities, replayed.velocities));
  // Points to where two runs part. Dividing the sample number by 5 leads back to the frame.
  for (size_t i = 0; i < live.positions.size() && i < replayed.positions.size(); ++i) {
    if (!(live.positions[i] == replayed.positions[i])) {
      ADD_FAILURE() << "first difference at sample " << i;
      break;
    }
  }
  // Without the input the run differs (the test would catch a replay that plays nothing).
  RunState idle = RunWorld(nullptr, "", "", 160);
  EXPECT_FALSE(BitEqual(live.positions, idle.positions));
  std::remove(file.c_str());
}

TEST(InputReplayTest, RecordingIsWrittenAtQuitAndMissingReplayFails) {
  std::string file = (std::filesystem::temp_directory_path() / ("brass_input_quit_test_" + std::to_string(::getpid()) + ".json")).string();
  std::remove(file.c_str());
  {
    Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .loadProjectSettings = false});
    Input& input = e.AddSubsystem(std::make_unique<Input>());
    ASSERT_TRUE(input.StartRecording(file));
    input.InjectKey(KeyCode::Z, true);
    e.Frame(0.02);
    // StopRecording is not called, so the shutdown itself has to write the file.
    e.Shutdown();
  }
  auto script = InputScript::LoadFile(file);
  ASSERT_TRUE(script);
  ASSERT_EQ(script->events.size(), 1u);
  // A key injected before the first Frame is recorded under frame 1, the frame in which it took
  // effect.
  EXPECT_EQ(script->events[0].frame, 1);
  EXPECT_EQ(script->events[0].key, KeyCode::Z);
  std::remove(file.c_str());

  Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .loadProjectSettings = false});
  Input& input = e.AddSubsystem(std::make_unique<Input>());
  EXPECT_FALSE(input.LoadReplay("/nonexistent/replay.json"));
  EXPECT_FALSE(input.replaying());
  EXPECT_FALSE(input.StartRecording(""));
  // A path that cannot be written is refused at the start, not after the run when the input would
  // be lost.
  EXPECT_FALSE(input.StartRecording("/nonexistent/folder/recording.json"));
  EXPECT_FALSE(input.recording());
}

}  // namespace
}  // namespace inputtest
