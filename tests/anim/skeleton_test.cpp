/*
 * Checks skeletal animation on a small inline skeleton, on the demo file and on faulty data. JSON
 * is parsed into SkeletonData, a Skeleton built on it holds one pose, and an AnimationState moves
 * its tracks forward in Update, where the callbacks fire, then writes the result into the Skeleton
 * in Apply. SkeletonAnimation wraps these steps as a component driven by engine frames. Expected
 * values are worked out by hand from the inline skeleton's keys, so changing a number there means
 * recomputing them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animations.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using engine::AnimationState;
using engine::Skeleton;
using engine::SkeletonData;
using engine::TrackEntry;

// Keys are relative to the setup pose: rotate and translate add to it, scale multiplies it. The
// hip's setup y of 1 plus a key of 1 gives 2, and the hand's scaleX of 2 times a key of 2 gives 4.
// "wave" gets its length of 1 from its last keys, while "blink" has no keys and states its
// duration. Tests index the slots by position, so "body" has to stay first and "arm" second.
const char* kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 1},
    {"name": "arm", "parent": "hip", "x": 0.5, "rotation": 90, "length": 0.5},
    {"name": "hand", "parent": "arm", "x": 0.5, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "torso"},
    {"name": "arm", "bone": "hand", "attachment": "fist", "color": "#FFFFFFFF"}
  ],
  "skins": {
    "default": {"body": {"torso": {"path": "art/torso.svg", "width": 0.5, "height": 1}},
                "arm": {"fist": {"path": "art/fist.svg", "x": 0.1, "width": 0.2, "height": 0.2},
                        "open": {"path": "art/open.svg"}}},
    "red": {"body": {"torso": {"path": "art/torso_red.svg", "width": 0.5, "height": 1}}}
  },
  "events": {"shoot": {"string": "BulletM", "int": 1}},
  "animations": {
    "wave": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
                "hip": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 0, "y": 1}]},
                "hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 0.5}]}},
      "slots": {"arm": {"color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FF000000"}],
                        "attachment": [{"time": 0.5, "name": "open"}]}},
      "events": [{"time": 0.25, "name": "shoot"}, {"time": 0.75, "name": "shoot", "string": "BulletS"}]
    },
    "idle": {"bones": {"hip": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 20}]}}},
    "blink": {"duration": 0.5}
  }
})";

// Gives separate data on each call. SkeletonComponentTest counts warnings, so it takes this rather
// than the shared copy, on which another test could already have used the warning up.
std::shared_ptr<const SkeletonData> Parse() {
  return SkeletonData::FromJson(engine::Json::parse(kSkeleton), "test_skeleton.json");
}

/// Shared by the tests that only read it (warnings once given stay given on shared data).
std::shared_ptr<const SkeletonData> Data() {
  // A function-local static: parsed on the first call and kept until the program ends.
  static auto data = Parse();
  return data;
}

// Compares x and y separately, so a failure shows which axis is off. The failures are non-fatal
// and carry this helper's line, not the caller's.
void Near(engine::Vec2 a, engine::Vec2 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

// Samples the animation directly, without tracks, so each expected value follows from the keys and
// one time.
TEST(SkeletonPose, SampledAtSetTimes) {
  Skeleton sk(Data());
  // The reference points into the shared data, which stays alive because Data() holds it in a
  // static. With Parse() here the temporary pointer would be gone after this statement and the
  // reference would dangle.
  const auto& wave = *Data()->FindAnimation("wave");
  EXPECT_FLOAT_EQ(wave.duration, 1.0f);
  // The pose's bone array uses the same indices as the data, so the names are looked up once here.
  const int arm = Data()->FindBone("arm"), hip = Data()->FindBone("hip"), hand = Data()->FindBone("hand");

  struct Case {
    float time;
    float armRotation;
    float hipY;
    float handScaleX;
    const char* armAttachment;
  };
  // For the row at 0.25 the arm has turned a quarter of 90 degrees, 90 + 22.5 = 112.5, and the
  // hand's scale key is 1.25, giving 2 * 1.25 = 2.5. At 0.9 the same sums give 90 + 81 = 171 and 2
  // * 1.9 = 3.8.
  const Case cases[] = {
      {0.0f, 90, 1, 2, "fist"},       // setup values plus the first keys
      {0.25f, 112.5f, 1, 2.5f, "fist"},
      {0.5f, 135, 2, 3, "open"},      // the stepped key jumps exactly at its time
      {0.9f, 171, 2, 3.8f, "open"},
      {1.0f, 180, 2, 4, "open"},
      {5.0f, 180, 2, 4, "open"},      // past the end holds the last pose
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // Each row starts from the setup pose, so no row depends on what the one before it left
    // behind.
    sk.SetToSetupPose();
    engine::ApplyAnimation(wave, sk, c.time, false);
    sk.UpdateWorldTransform();
    EXPECT_NEAR(sk.bones()[arm].rotation, c.armRotation, 1e-3f);
    EXPECT_NEAR(sk.bones()[hip].y, c.hipY, 1e-5f);
    EXPECT_NEAR(sk.bones()[hand].scaleX, c.handScaleX, 1e-4f);
    EXPECT_EQ(sk.slots()[1].attachmentName, c.armAttachment);
  }
  // World transform at the end: the arm has turned to 180 degrees.
  sk.SetToSetupPose();
  engine::ApplyAnimation(wave, sk, 1.0f, false);
  // The world matrices read below are derived from the local values, so they have to be recomputed
  // after the pose changes.
  sk.UpdateWorldTransform();
  // hip at (0, 2); arm 0.5 right of the hip, rotated 180: the hand sits 0.5 further left.
  Near(sk.bones()[arm].world.Apply({0, 0}), {0.5f, 2});
  Near(sk.bones()[hand].world.Apply({0, 0}), {0, 2});
  // Colour halfway at 0.5, with alpha blending (mixing) towards the sample.
  sk.SetToSetupPose();
  engine::ApplyAnimation(wave, sk, 0.5f, false);
  // The colour goes from #FFFFFFFF to #FF000000 with alpha in the last two digits, so green and
  // alpha both fall from 1 to 0 and stand at 0.5 here.
  EXPECT_NEAR(sk.slots()[1].color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(sk.slots()[1].color.a, 0.5f, 1e-5f);
  // Looping wraps the time.
  sk.SetToSetupPose();
  // 2.25 s into a 1 s loop is 0.25 s, the same sample as the second row of the table.
  engine::ApplyAnimation(wave, sk, 2.25f, true);
  EXPECT_NEAR(sk.bones()[arm].rotation, 112.5f, 1e-3f);
  // Half-weight blend lands halfway between the current pose and the sample.
  sk.SetToSetupPose();
  // The last argument is the weight: from 90 towards 180 at 0.5 gives 135.
  engine::ApplyAnimation(wave, sk, 1.0f, false, 0.5f);
  EXPECT_NEAR(sk.bones()[arm].rotation, 135, 1e-3f);
}

// A pose must depend on the time reached and not on how many updates led there, otherwise
// animations would look different at different frame rates.
TEST(SkeletonPose, SameTimeGivesTheSamePoseWhateverTheFrameSteps) {
  // Builds a new skeleton and state for each run, so nothing carries over. The pose is applied
  // once after the last update, and four numbers of each bone's world matrix are returned for
  // comparison.
  auto run = [](int frames, float dt) {
    Skeleton sk(Data());
    AnimationState st(Data());
    st.SetAnimation(0, "wave", true);
    st.SetAnimation(1, "idle", true);
    for (int i = 0; i < frames; ++i) st.Update(dt);
    st.Apply(sk);
    std::vector<float> out;
    for (const auto& b : sk.bones()) out.insert(out.end(), {b.world.a, b.world.b, b.world.tx, b.world.ty});
    return out;
  };
  // 1.3 s, away from the stepped key's jump at 0.5 of each loop.
  std::vector<float> a = run(78, 1.0f / 60), b = run(39, 1.0f / 30), c = run(13, 0.1f);
  // Fatal, because the loop below indexes b by a's size.
  ASSERT_EQ(a.size(), b.size());
  // The three runs add up different step sizes, so their times differ by rounding and need a
  // tolerance. The distance to the stepped key matters too: close to it, rounding could move the
  // hip by a whole unit.
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i], b[i], 1e-4f);
    EXPECT_NEAR(a[i], c[i], 1e-4f);
  }
  EXPECT_EQ(run(78, 1.0f / 60), a);  // and exactly repeatable
}

// Writes callbacks down as lines of text, so a test can check their order as well as their number.
// The lambdas hold a pointer to the recorder, which must therefore stay in place while the state
// is still being updated.
struct Recorder {
  std::vector<std::string> log;
  void Attach(AnimationState& st) {
    st.onStart = [this](TrackEntry& e) { log.push_back("start " + e.name()); };
    st.onComplete = [this](TrackEntry& e) { log.push_back("complete " + e.name()); };
    st.onEnd = [this](TrackEntry& e) { log.push_back("end " + e.name()); };
    // The key arrives with the event's defaults already filled in. The first "shoot" key gives no
    // values and is logged as "BulletM 1"; the second replaces the string alone and is logged as
    // "BulletS 1".
    st.onEvent = [this](TrackEntry&, const engine::EventKey& k, const engine::EventData& d) {
      log.push_back(d.name + " " + k.stringValue + " " + std::to_string(k.intValue));
    };
  }
};

TEST(AnimationTracks, EventsAndCompletionsOfLoopingAndOneShotEntries) {
  AnimationState st(Data());
  Recorder r;
  r.Attach(st);
  st.SetAnimation(0, "wave", true);
  // Stops 0.1 s into the third loop, before its first event at 0.25, so rounding in the sum cannot
  // add or drop a line.
  for (int i = 0; i < 21; ++i) st.Update(0.1f);  // 2.1 s
  EXPECT_EQ(r.log, (std::vector<std::string>{"start wave", "shoot BulletM 1", "shoot BulletS 1", "complete wave",
                                             "shoot BulletM 1", "shoot BulletS 1", "complete wave"}));
  r.log.clear();
  st.SetAnimation(0, "wave", false);
  for (int i = 0; i < 30; ++i) st.Update(0.1f);
  // Replacing an entry ends the old one before the new one starts. The 3 s of updates run well
  // past the 1 s animation, yet a one-shot entry completes once and does not repeat its events.
  EXPECT_EQ(r.log, (std::vector<std::string>{"end wave", "start wave", "shoot BulletM 1", "shoot BulletS 1",
                                             "complete wave"}));
  EXPECT_TRUE(st.GetCurrent(0)->isComplete());  // holds its last pose until replaced
  // A long step still fires everything it crossed, in order.
  r.log.clear();
  st.SetAnimation(0, "wave", true);
  // Lands exactly on the end of the second loop, and that completion still belongs to this step.
  st.Update(2.0f);
  EXPECT_EQ(r.log, (std::vector<std::string>{"end wave", "start wave", "shoot BulletM 1", "shoot BulletS 1",
                                             "complete wave", "shoot BulletM 1", "shoot BulletS 1", "complete wave"}));
}

TEST(AnimationTracks, QueuedAnimationsStartAfterTheCurrentLoopAndDelay) {
  AnimationState st(Data());
  Recorder r;
  r.Attach(st);
  // "blink" lasts 0.5 s, and a delay of 0 lets "idle" begin right where it ends.
  st.SetAnimation(0, "blink", false);
  st.AddAnimation(0, "idle", true, 0);
  st.AddAnimation(0, "wave", false, 0.5f);  // idle's first loop (2 s) plus 0.5 s
  st.Update(0.4f);
  EXPECT_EQ(st.GetCurrent(0)->name(), "blink");
  st.Update(0.2f);
  ASSERT_EQ(st.GetCurrent(0)->name(), "idle");
  // 0.4 + 0.2 = 0.6 s played, 0.1 s more than "blink" lasts.
  EXPECT_NEAR(st.GetCurrent(0)->trackTime, 0.1f, 1e-5f);  // the overshoot carries over
  // "idle" stands at 0.1 s, and 25 steps of 0.1 s take it past 2 + 0.5 = 2.5 s, where "wave" is
  // due. Its second loop is cut off, so the log has one "complete idle".
  for (int i = 0; i < 25; ++i) st.Update(0.1f);  // idle at 2.6 s
  EXPECT_EQ(st.GetCurrent(0)->name(), "wave");
  EXPECT_EQ(r.log, (std::vector<std::string>{"start blink", "complete blink", "end blink", "start idle",
                                             "complete idle", "end idle", "start wave"}));
  // Queued on an empty track: waits its delay from now.
  EXPECT_EQ(st.AddAnimation(2, "idle", true, 0.3f)->name(), "idle");
  st.Update(0.2f);
  // The queued entry is not current while it waits. After 0.4 s in total it has started and is 0.4
  // - 0.3 = 0.1 s in.
  EXPECT_EQ(st.GetCurrent(2), nullptr);
  st.Update(0.2f);
  ASSERT_NE(st.GetCurrent(2), nullptr);
  EXPECT_NEAR(st.GetCurrent(2)->trackTime, 0.1f, 1e-5f);
  // Unknown names change nothing.
  EXPECT_EQ(st.SetAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(st.GetCurrent(0)->name(), "wave");
}

TEST(AnimationTracks, AMixFadesThePreviousAnimationOut) {
  Skeleton sk(Data());
  AnimationState st(Data());
  const int arm = Data()->FindBone("arm");
  // Entries set from here on fade in over 0.4 s, so the first 0.2 s update gives a weight of one
  // half.
  st.defaultMix = 0.4f;
  st.SetAnimation(0, "wave", false);
  st.Update(1.0f);  // arm at 180
  int ends = 0;
  // Attached before "wave" is replaced, so an end fired too early, at the replacement itself,
  // would be counted.
  st.onEnd = [&](TrackEntry& e) { ends += e.name() == "wave"; };
  st.SetAnimation(0, "idle", true);  // idle leaves the arm at its setup 90
  st.Update(0.2f);
  st.Apply(sk);
  // Halfway from the old 180 to the setup 90 is 135.
  EXPECT_NEAR(sk.bones()[arm].rotation, 135, 1e-3f);  // halfway through the mix
  EXPECT_EQ(ends, 0);
  st.Update(0.2f);
  st.Apply(sk);
  EXPECT_EQ(ends, 1);  // the faded animation ends with the mix
  EXPECT_NEAR(sk.bones()[arm].rotation, 90, 1e-3f);
}

// Callbacks run inside Update, so Update has to cope with its current entry being replaced, or its
// tracks being cleared, while it is still working on them.
TEST(AnimationTracks, CallbacksMaySetAnimationsAndClearTracks) {
  AnimationState st(Data());
  int completes = 0;
  st.onComplete = [&](TrackEntry& e) {
    ++completes;
    if (e.name() == "blink") st.SetAnimation(0, "wave", false);
    else st.ClearTracks();
  };
  st.SetAnimation(0, "blink", false);
  st.Update(0.6f);
  EXPECT_EQ(st.GetCurrent(0)->name(), "wave");
  // 1.1 s is longer than "wave", so it completes here whether or not any overshoot from "blink"
  // was carried over.
  st.Update(1.1f);
  EXPECT_EQ(st.GetCurrent(0), nullptr);
  EXPECT_EQ(completes, 2);
  // No expectation follows: updating with no tracks left just has to get through.
  st.Update(1.0f);
}

// Puts a SkeletonAnimation on an object at x = 10, so positions in skeleton space and world space
// differ by 10 and cannot be mixed up unnoticed.
class SkeletonComponentTest : public ::testing::Test {
 protected:
  SkeletonComponentTest() : e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}) {
    e.AddSubsystem(std::make_unique<engine::Animations>());
    obj = e.NewObject("Enemy");
    obj->transform().SetPosition({10, 0});
    sk = obj->AddComponent<engine::SkeletonAnimation>();
    sk->Initialize(Parse());
  }
  // The engine hands out the object and component below as plain pointers. They are used while it
  // lives, and the fixture does not delete them.
  engine::Engine e;
  engine::GameObject* obj;
  engine::SkeletonAnimation* sk;
};

TEST_F(SkeletonComponentTest, NamesSkinsTintAndPosedAttachments) {
  EXPECT_TRUE(sk->HasAnimation("wave"));
  EXPECT_FALSE(sk->HasAnimation("die"));
  EXPECT_FLOAT_EQ(sk->GetDuration("idle"), 2.0f);
  EXPECT_FLOAT_EQ(sk->GetDuration("blink"), 0.5f);
  // An unknown animation has a duration of zero, so callers can ask without checking the name
  // first.
  EXPECT_EQ(sk->GetDuration("die"), 0.0f);

  auto posed = sk->PosedAttachments();
  ASSERT_EQ(posed.size(), 2u);
  EXPECT_EQ(posed[0].path, "art/torso.svg");
  // fist: the hand bone sits at (0.5, 1.5), turned 90 with x scale 2: its 0.1 offset lies 0.2 up.
  Near(posed[1].transform.Apply({0, 0}), {0.5f, 1.7f});
  auto world = sk->WorldAttachments();
  // The same point as in skeleton space, moved by the object's position: 0.5 + 10 = 10.5.
  Near(world[1].transform.Apply({0, 0}), {10.5f, 1.7f});
  engine::Vec2 hand;
  ASSERT_TRUE(sk->BoneWorldPosition("hand", hand));
  Near(hand, {10.5f, 1.5f});
  EXPECT_FALSE(sk->BoneWorldPosition("tail", hand));

  // Capturing starts here, so the counts below cover the calls from this point on.
  engine::LogCapture log;
  EXPECT_TRUE(sk->SetSkin("red"));
  EXPECT_EQ(sk->PosedAttachments()[0].path, "art/torso_red.svg");
  EXPECT_EQ(sk->PosedAttachments()[1].path, "art/fist.svg");  // not in the skin: default skin's
  EXPECT_FALSE(sk->SetSkin("blue"));
  EXPECT_EQ(log.Count("no skin \"blue\""), 1);
  sk->SetColor({1, 0, 0, 0.5f});
  // The "body" slot has no colour of its own, so the tint comes through unchanged.
  EXPECT_EQ(sk->PosedAttachments()[0].color, (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(sk->SetAnimation(0, "die", false), nullptr);
  EXPECT_EQ(sk->SetAnimation(0, "die", false), nullptr);
  EXPECT_EQ(log.Count("no animation \"die\""), 1);  // asked for often by enemies: said once
}

TEST_F(SkeletonComponentTest, AdvancesWithTheFrameAndItsTimeScale) {
  std::vector<std::string> events;
  sk->onEvent = [&](TrackEntry&, const engine::EventKey& k, const engine::EventData&) { events.push_back(k.stringValue); };
  int completes = 0;
  sk->onComplete = [&](TrackEntry&) { ++completes; };
  sk->SetAnimation(0, "wave", false);
  // Five frames of 0.1 s reach the middle of "wave": 90 + 45 = 135.
  e.RunFrames(5, 0.1);
  const int arm = Data()->FindBone("arm");
  EXPECT_NEAR(sk->skeleton()->bones()[arm].rotation, 135, 1e-3f);
  // Half speed turns the next 0.5 s into 0.25 s, so the track stands at 0.75 s and the arm at 90 +
  // 67.5 = 157.5.
  sk->timeScale = 0.5f;
  e.RunFrames(5, 0.1);  // +0.25 s
  EXPECT_NEAR(sk->skeleton()->bones()[arm].rotation, 157.5f, 1e-3f);
  e.time().timeScale = 0;
  e.RunFrames(5, 0.1);
  EXPECT_NEAR(sk->skeleton()->bones()[arm].rotation, 157.5f, 1e-3f);
  // With unscaled time the player ignores the game's zero time scale and runs on to the end of
  // "wave". The event list is checked after that because the second event lies at 0.75, just where
  // the half-speed frames stopped.
  sk->unscaledTime = true;
  e.RunFrames(5, 0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"BulletM", "BulletS"}));
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(sk->currentAnimationName(), "wave");
  // A disabled player stands still.
  sk->SetAnimation(0, "idle", true);
  // Disabled before a single frame has run, so the new entry's time must still be exactly zero.
  sk->SetEnabled(false);
  e.RunFrames(5, 0.1);
  EXPECT_EQ(sk->state()->GetCurrent(0)->trackTime, 0.0f);
}

TEST(SkeletonData, LoadsTheDemoFileAndStartsItsAnimationWhenEnabled) {
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  e.AddSubsystem(std::make_unique<engine::Animations>());
  engine::GameObject* o = e.NewObject("Walker");
  // Kept inactive while the fields are filled in, because activation is what loads the asset and
  // starts the named animation.
  o->SetActive(false);
  auto* sk = o->AddComponent<engine::SkeletonAnimation>();
  sk->skeletonDataAsset = "anim/demo/Walker.json";
  sk->animationName = "run";
  o->SetActive(true);
  ASSERT_TRUE(sk->valid());
  EXPECT_EQ(sk->currentAnimationName(), "run");
  EXPECT_EQ(sk->PosedAttachments().size(), 5u);  // the muzzle flash slot is empty at setup
  int steps = 0;
  // Attached after the animation has started, yet the step at time 0 is still counted, since it
  // fires with the first update and not at the start.
  sk->onEvent = [&](TrackEntry&, const engine::EventKey&, const engine::EventData& d) { steps += d.name == "footstep"; };
  e.RunFrames(27, 1.0 / 60);  // 0.45 s of a 0.5 s loop with steps at 0 and 0.25
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(sk->SetSkin("desert"));
  EXPECT_FLOAT_EQ(sk->GetDuration("die"), 1.0f);
  EXPECT_GT(sk->WorldBounds().height, 1.0f);
}

// One faulty entry costs that entry, not the whole file: the loader logs it with its JSON path and
// carries on with the rest.
TEST(SkeletonData, BadDataNamesTheFileAndPlaceAndKeepsTheRest) {
  engine::LogCapture log;
  auto d = SkeletonData::FromJson(engine::Json::parse(R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "leg"}, {"name": "root"}],
    "slots": [{"name": "s", "bone": "nope"}, {"name": "ok", "bone": "root"}],
    "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}},
                         "events": [{"time": 0, "name": "boom"}]}}
  })"),
                                  "anim/bad.json");
  ASSERT_NE(d, nullptr);
  // The bone with the unknown parent and the second "root" are dropped, leaving the first "root".
  // Of the slots, the one on a missing bone goes.
  EXPECT_EQ(d->bones.size(), 1u);
  EXPECT_EQ(d->slots.size(), 1u);
  EXPECT_EQ(log.Count("anim/bad.json: $.bones[1]: parent \"leg\" is not an earlier bone"), 1);
  EXPECT_EQ(log.Count("anim/bad.json: $.bones[2]: missing or repeated bone name"), 1);
  EXPECT_EQ(log.Count("anim/bad.json: $.slots[0]: no bone \"nope\""), 1);
  EXPECT_EQ(log.Count("$.animations.a.bones.root.rotate[1]: keys go back in time"), 1);
  EXPECT_EQ(log.Count("$.animations.a.events[0]: no event \"boom\""), 1);
  // A skeleton of what parsed still poses.
  Skeleton sk(d);
  // There is nothing to compare here. Playing the animation whose keys and event were reported
  // must simply work on what is left.
  AnimationState st(d);
  st.SetAnimation(0, "a", true);
  st.Update(0.3f);
  st.Apply(sk);
}

}  // namespace
