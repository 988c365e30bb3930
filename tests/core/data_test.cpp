/*
 * Checks project settings read from a file, the random generator, and the events an application
 * sends to components. The settings tests load the shipped project file and then a broken one,
 * looking at both the collected errors and the values kept. The random test runs generators side
 * by side, and the last test uses the CoreTest engine.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "core_fixture.h"

using namespace coretest;

namespace {

TEST(ProjectSettingsTest, ProjectFileGivesLayersMatrixAndTiming) {
  engine::ProjectSettings s;
  std::vector<std::string> errors;
  ASSERT_TRUE(s.LoadFile(BRASS_SOURCE_DIR "/data/project.json", &errors)) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(s.NameToLayer("Ground"), 8);
  EXPECT_EQ(s.NameToLayer("HalfGround"), 15);
  // A mask has one bit per layer number, so layers 8 and 15 give 256 + 32768 = 33024.
  EXPECT_EQ(s.GetMask({"Ground", "HalfGround"}), (1u << 8) | (1u << 15));
  EXPECT_FALSE(s.Collides(9, 10));  // player shots pass the player
  EXPECT_FALSE(s.Collides(10, 9));
  EXPECT_TRUE(s.Collides(9, 11));   // and hit enemies
  EXPECT_EQ(s.SortingLayerIndex("Characters"), 2);
  EXPECT_FLOAT_EQ(s.fixedTimestep, 0.02f);
  EXPECT_EQ(s.referenceWidth, 1920);
}

TEST(ProjectSettingsTest, BadFileKeepsDefaultsAndNamesPlace) {
  std::string path = testing::TempDir() + "/bad_project_" + std::to_string(::getpid()) + ".json";
  // Three separate mistakes in one file: all are expected from a single load, so reading must go
  // on after the first error.
  std::ofstream(path) << R"({"layers": {"40": "Far"}, "fixedTimestep": "fast", "ignoreCollisions": [["A"]]})";
  engine::ProjectSettings s;
  std::vector<std::string> errors;
  engine::LogCapture log;
  EXPECT_FALSE(s.LoadFile(path, &errors));
  EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("$.layers.40")));
  EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("$.fixedTimestep: expected a number")));
  EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("$.ignoreCollisions[0]")));
  EXPECT_FLOAT_EQ(s.fixedTimestep, 0.02f);
  // Opening the stream again truncates the file, so only the broken text is left.
  std::ofstream(path) << "{ not json";
  EXPECT_FALSE(s.LoadFile(path, &errors));
  EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("invalid JSON")));
  std::remove(path.c_str());
}

TEST(RandomTest, RangesAndRepeatability) {
  // a and b share a seed and must agree on every draw; c has another seed and must differ at least
  // once.
  engine::Random a(42), b(42), c(43);
  bool sawLow = false, sawHigh = false, differs = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.Range(3, 7);
    EXPECT_EQ(v, b.Range(3, 7));
    differs = differs || v != c.Range(3, 7);
    ASSERT_GE(v, 3);
    // The integer range leaves out its upper end, so 6 is the highest value that Range(3, 7)
    // gives.
    ASSERT_LT(v, 7);
    sawLow = sawLow || v == 3;
    sawHigh = sawHigh || v == 6;
    float f = a.Range(-1.0f, 1.0f);
    // The result is dropped on purpose. b must make the same draws as a, or the integer comparison
    // in the next pass would fail.
    b.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    engine::Vec2 p = a.InsideUnitCircle();
    b.InsideUnitCircle();
    ASSERT_LE(p.SqrLength(), 1.0f + 1e-5f);
  }
  EXPECT_TRUE(sawLow && sawHigh && differs);
  // An empty range returns its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  // The float range includes its upper end.
  float top = 0;
  engine::Random d(1);
  for (int i = 0; i < 1 << 16; ++i) top = std::max(top, d.Value());
  EXPECT_LE(top, 1.0f);
}

TEST_F(CoreTest, TextAssetsAndApplicationEvents) {
  struct Listener : engine::Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
  };
  auto* l = engine.NewObject("L")->AddComponent<Listener>();
  engine.SetApplicationFocus(false);
  engine.SetApplicationPaused(true);
  engine.Shutdown();
  // The listener is read after Shutdown, so this relies on the object still being alive then.
  EXPECT_THAT(l->seen, ::testing::ElementsAre("blur", "pause", "quit"));
  EXPECT_FALSE(engine.resources().LoadText("No/Such/Asset").has_value());
}

}  // namespace
