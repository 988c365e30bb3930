// Data files a modder or a bad merge can produce: cycles, numbers that do not fit, numbers beyond
// the JSON reader's range, absurd nesting. Each gives a load error naming the file and the place,
// keeps the defaults, and never crashes or hangs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core_fixture.h"
#include "engine/core/enum_field.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"

namespace coretest {

// No codec is given for this enum, so its field is read as a plain number checked against the
// underlying type: 0 loads as Idle, and 256 is refused as outside 0..255.
enum class Mode : uint8_t { Idle, Run };
enum class Pick { Left, Right };

}  // namespace coretest

namespace engine {
// Gives Pick its spelling in data files. The specialization has to sit in namespace engine and
// come before Ranged hands a Pick field to Fields, or the field would not be read by name.
template <>
struct FieldCodec<coretest::Pick> : NamedEnumCodec<coretest::Pick> {
  // The order must follow the enumerators, since a name's position stands for the value: "left" at
  // 0 is Pick::Left. Matching ignores case, so "LEFT" loads too, while the number 2 has no entry
  // and is refused.
  static constexpr const char* kNames[] = {"left", "right"};
};
}  // namespace engine

namespace coretest {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

// Carries one field for each kind of value the range checks treat differently. Each default is
// something other than zero, so a field that was zeroed by a failed read would not pass for one
// that kept its default.
class Ranged : public engine::Component {
 public:
  int ticks = 5;
  uint8_t alpha = 7;
  int8_t offset = -3;
  int64_t big = 11;
  float scale = 1.5f;
  Mode mode = Mode::Run;
  Pick pick = Pick::Right;
  engine::Vec2 size{2, 3};
  static void DeclareFields(engine::Fields<Ranged>& f) {
    f.Add("ticks", &Ranged::ticks).Add("alpha", &Ranged::alpha).Add("offset", &Ranged::offset);
    f.Add("big", &Ranged::big).Add("scale", &Ranged::scale).Add("mode", &Ranged::mode);
    f.Add("pick", &Ranged::pick).Add("size", &Ranged::size);
  }
};

// A component whose making throws something that is not an exception.
class ThrowsWhenMade : public engine::Component {
 public:
  // An int does not derive from std::exception, so a handler for that type alone would let it
  // through.
  ThrowsWhenMade() { throw 42; }
  static void DeclareFields(engine::Fields<ThrowsWhenMade>&) {}
};

// An engine over a data root of its own, so each test writes the files it needs.
class BadDataTest : public ::testing::Test {
 protected:
  // The process id and the test's name go into the folder name, so tests running side by side do
  // not write over each other's files. The root must be ready before the engine is built, because
  // MakeOptions empties that folder and creates it anew.
  BadDataTest()
      : root(fs::path(testing::TempDir()) /
             ("brass_bad_data_" + std::to_string(::getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name())),
        engine(MakeOptions(root)) {
    engine.registry().Register<Ranged>("Ranged");
    engine.registry().Register<Recorder>("Recorder");
    engine.registry().Register<ThrowsWhenMade>("ThrowsWhenMade");
  }
  // This body runs before the members are destroyed, so the files are gone while the engine still
  // exists. Its teardown must not need them.
  ~BadDataTest() override { fs::remove_all(root); }
  // Static because it runs while the fixture is still being built. It clears whatever an earlier
  // run left under the same name, then makes an empty resources folder for the engine to start on.
  static engine::EngineOptions MakeOptions(const fs::path& root) {
    fs::remove_all(root);
    fs::create_directories(root / "resources");
    return {.dataRoot = root.string(), .seed = 7, .headless = true, .loadProjectSettings = false};
  }
  // Replaces a file of the same name. The stream is a temporary, so it is flushed and closed at
  // the end of the statement and the engine reads complete text.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
  }
  // Loads a one-object scene whose object carries `component`, and returns the built component.
  Ranged* LoadRanged(const std::string& fields) {
    // The fields are pasted in as raw JSON members after "type" and a comma, so the text must hold
    // at least one member and no trailing comma. Each call overwrites the same scene file and
    // registers the same scene name again.
    Write("scenes/Ranged.json",
          R"({"objects": [{"name": "R", "components": [{"type": "Ranged", )" + fields + "}]}]}");
    engine.RegisterScene({"Ranged", "scenes/Ranged.json", nullptr});
    engine.LoadScene("Ranged");
    // The scene's objects are looked up only after a frame has run, here and in the other scene
    // tests.
    engine.Frame(0.02);
    auto* o = engine.Find("R");
    // Null means the object or its component was not built; callers assert on that before they
    // read a field.
    return o ? o->GetComponent<Ranged>() : nullptr;
  }
  // Keeps only error-level lines, so a check that the list is empty still allows warnings and
  // other messages.
  std::vector<std::string> ErrorLines(const engine::LogCapture& log) const {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
      if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
  }
  // Must stay declared before the engine: members are initialized in declaration order, and the
  // engine's options are made from this path.
  fs::path root;
  engine::Engine engine;
};

TEST_F(BadDataTest, TemplateCyclesAreLoadErrorsNamingTheChain) {
  // The expected error names the file that closes the loop, not the one first asked for. Loading A
  // finds the way back to A inside B.json, so B.json is reported with the chain A -> B -> A.
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    std::string load;
    std::string error;
  } cases[] = {
      {{{"Self", R"({"name": "Self", "template": "Self"})"}}, "Self",
       "resources/Self.json: $.template: template cycle Self -> Self"},
      {{{"A", R"({"name": "A", "template": "B"})"}, {"B", R"({"name": "B", "template": "A"})"}}, "A",
       "resources/B.json: $.template: template cycle A -> B -> A"},
      {{{"Box", R"({"name": "Box", "children": [{"name": "Lid", "template": "Hinge"}]})"},
        {"Hinge", R"({"name": "Hinge", "children": [{"template": "Box"}]})"}},
       "Box", "resources/Hinge.json: $.children[0].template: template cycle Box -> Hinge -> Box"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    // Files of earlier cases stay on disk, and the Cyclic scene below relies on that: its template
    // "A" is the one written by the second case.
    for (const auto& [name, text] : c.files) Write("resources/" + name + ".json", text);
    engine::LogCapture log;
    engine.resources().LoadTemplate(c.load);
    EXPECT_THAT(ErrorLines(log), Contains(HasSubstr(c.error)));
  }
  // A cycle reached from a scene is reported, and the rest of the scene still loads.
  Write("scenes/Cyclic.json", R"({"objects": [{"name": "Ok"}, {"template": "A"}]})");
  engine.RegisterScene({"Cyclic", "scenes/Cyclic.json", nullptr});
  engine.LoadScene("Cyclic");
  engine.Frame(0.02);
  EXPECT_NE(engine.Find("Ok"), nullptr);
}

TEST_F(BadDataTest, NumbersThatDoNotFitTheirFieldAreErrorsAndKeepTheDefault) {
  // The first row spells out the whole path down to the field; the others match only the end of
  // the message. 3000000000 is a valid JSON number but lies above the int limit of 2147483647, so
  // the field refuses it and not the parser.
  struct Case {
    const char* fields;
    const char* error;
  } cases[] = {
      {R"("ticks": 3000000000)", "$.objects[0].components[0].ticks: value 3000000000 out of range -2147483648..2147483647"},
      {R"("ticks": -2147483649)", "value -2147483649 out of range"},
      {R"("ticks": 1e30)", "ticks: value 1e+30 out of range"},
      {R"("ticks": 2.5)", "ticks: expected an integer"},
      {R"("alpha": 300)", "alpha: value 300 out of range 0..255"},
      {R"("alpha": -1)", "alpha: value -1 out of range 0..255"},
      {R"("offset": 128)", "offset: value 128 out of range -128..127"},
      {R"("big": 18446744073709551615)", "big: value 18446744073709551615 out of range"},
      {R"("big": 1e19)", "big: value 1e+19 out of range"},
      {R"("scale": 1e39)", "scale: value 1e+39 out of range for a float"},
      {R"("mode": 256)", "mode: value 256 out of range 0..255"},
      {R"("pick": 2)", "pick: expected one of left, right"},
      {R"("pick": "middle")", "pick: expected one of left, right"},
      {R"("size": [1e39, 0])", "size: expected a vector"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // A new capture for each case, so an error left from the previous row cannot satisfy this one.
    engine::LogCapture log;
    Ranged* r = LoadRanged(c.fields);
    ASSERT_NE(r, nullptr);
    EXPECT_THAT(ErrorLines(log), Contains(HasSubstr(c.error)));
    // All fields are checked after each row, which shows both that the bad value was not stored
    // and that its neighbours were not disturbed.
    EXPECT_EQ(r->ticks, 5);
    EXPECT_EQ(r->alpha, 7);
    EXPECT_EQ(r->offset, -3);
    EXPECT_EQ(r->big, 11);
    EXPECT_EQ(r->scale, 1.5f);
    EXPECT_EQ(r->mode, Mode::Run);
    EXPECT_EQ(r->pick, Pick::Right);
    EXPECT_EQ(r->size, (engine::Vec2{2, 3}));
  }
  // The edges of each range still load.
  engine::LogCapture log;
  // 255.0 is accepted for an integer field because it is a whole number, whereas 2.5 above is not.
  // -3.4e38 is just inside the float limit of about -3.403e38.
  Ranged* r = LoadRanged(
      R"("ticks": -2147483648, "alpha": 255.0, "offset": -128, "big": 9223372036854775807, "scale": -3.4e38, "mode": 0, "pick": "LEFT")");
  ASSERT_NE(r, nullptr);
  EXPECT_THAT(ErrorLines(log), ::testing::IsEmpty());
  // Written as a subtraction because 2147483648 does not fit an int, so the plain negative literal
  // would have a wider type.
  EXPECT_EQ(r->ticks, -2147483647 - 1);
  EXPECT_EQ(r->alpha, 255);
  EXPECT_EQ(r->offset, -128);
  EXPECT_EQ(r->big, 9223372036854775807LL);
  EXPECT_EQ(r->mode, Mode::Idle);
  EXPECT_EQ(r->pick, Pick::Left);
}

// 1e400 is beyond the largest double, about 1.8e308, so parsing itself fails and the error is
// "invalid JSON" for the whole file. That differs from 1e30, which parses and is refused by its
// field.
TEST_F(BadDataTest, NumbersBeyondTheJsonRangeAreLoadErrorsNotAborts) {
  engine::LogCapture log;
  Write("resources/Huge.json", R"({"name": "Huge", "position": [1e400, 0]})");
  EXPECT_EQ(engine.resources().LoadTemplate("Huge"), nullptr);
  EXPECT_THAT(ErrorLines(log), Contains(HasSubstr("resources/Huge.json: invalid JSON")));

  Write("scenes/Huge.json", R"({"objects": [{"name": "H", "z": -1e400}]})");
  engine.RegisterScene({"Huge", "scenes/Huge.json", nullptr});
  engine.LoadScene("Huge");
  engine.Frame(0.02);
  EXPECT_THAT(ErrorLines(log), Contains(HasSubstr("scenes/Huge.json: invalid JSON")));

  Write("project.json", R"({"fixedTimestep": 1e400})");
  // Settings are loaded directly here, without the engine, and the errors are collected in the
  // caller's vector. The timestep must still be the default after the failed load.
  engine::ProjectSettings settings;
  std::vector<std::string> errors;
  EXPECT_FALSE(settings.LoadFile((root / "project.json").string(), &errors));
  EXPECT_THAT(errors, Contains(HasSubstr("project.json: $: invalid JSON")));
  EXPECT_FLOAT_EQ(settings.fixedTimestep, 0.02f);
}

TEST_F(BadDataTest, ProjectValuesOutOfRangeKeepTheDefaults) {
  // Two checks show up here. 5000000000 does not fit an int and gets the general range message,
  // while 0 fits but breaks the setting's own limit and is reported by the setting's name.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"referenceResolution": [1e10, 1080]})", "$.referenceResolution: reference resolution out of range"},
      {R"({"referenceResolution": [0, 1080]})", "$.referenceResolution: reference resolution out of range"},
      {R"({"maxFixedStepsPerFrame": 0})", "$.maxFixedStepsPerFrame: maxFixedStepsPerFrame out of range"},
      {R"({"maxFixedStepsPerFrame": 5000000000})", "$.maxFixedStepsPerFrame: value 5000000000 out of range"},
      {R"({"fixedTimestep": 1e-30})", "$.fixedTimestep: fixedTimestep out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Write("project.json", c.text);
    // Fresh settings for each row, so the values compared below are true defaults and not the
    // remains of an earlier load.
    engine::ProjectSettings settings;
    std::vector<std::string> errors;
    engine::LogCapture log;
    EXPECT_FALSE(settings.LoadFile((root / "project.json").string(), &errors));
    EXPECT_THAT(errors, Contains(HasSubstr(c.error)));
    EXPECT_EQ(settings.referenceWidth, 1920);
    EXPECT_EQ(settings.maxFixedStepsPerFrame, 8);
    EXPECT_FLOAT_EQ(settings.fixedTimestep, 0.02f);
  }
}

TEST_F(BadDataTest, DeepNestingIsCutWithAClearError) {
  // Tens of thousands of levels: the reader copes, the object builder must not recurse that far.
  const int depth = 40000;
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  text += "]}";
  Write("scenes/Deep.json", text);
  engine::LogCapture log;
  engine.RegisterScene({"Deep", "scenes/Deep.json", nullptr});
  engine.LoadScene("Deep");
  engine.Frame(0.02);
  EXPECT_THAT(ErrorLines(log), Contains(HasSubstr("objects nested deeper than 128 levels")));
  int levels = 0;
  // Walks down the first child of each object, which is enough because the file has a single
  // chain.
  for (const engine::GameObject* o = engine.Find("N"); o; o = o->children().empty() ? nullptr : o->children()[0].get())
    ++levels;
  // The outermost object plus the 128 levels allowed below it make 129; everything deeper was
  // dropped.
  EXPECT_EQ(levels, 129);
}

TEST_F(BadDataTest, SceneBuildersAndListenersThatThrowAnythingAreLogged) {
  engine::LogCapture log;
  // This scene has no file and is built by the function. The builder throws an int and the
  // listener a string literal, so neither can be caught as a std::exception.
  engine.RegisterScene({"Throws", "", [](engine::Scene&) { throw 42; }});
  int id = engine.AddSceneLoadedListener([](engine::Scene&) { throw "not an exception"; });
  engine.LoadScene("Throws");
  EXPECT_NO_THROW(engine.Frame(0.02));
  // The scene becomes the active one even though its builder failed.
  EXPECT_EQ(engine.activeScene().name(), "Throws");
  EXPECT_EQ(log.Count("Scene 'Throws' builder failed"), 1);
  EXPECT_EQ(log.Count("Scene-loaded listener of 'Throws' failed"), 1);
  // Without this the listener would throw again when the Partly scene loads below.
  engine.RemoveSceneLoadedListener(id);

  // An object or a template that throws anything while it is built is a load error; the rest of
  // the scene still loads.
  const char* bad = R"({"name": "Bad", "components": [{"type": "ThrowsWhenMade"}]})";
  // The same object text serves twice, as a template file and as the middle object of a scene, so
  // both build paths meet the same throw.
  Write("resources/Bad.json", bad);
  Write("scenes/Partly.json", std::string(R"({"objects": [{"name": "Before"}, )") + bad + R"(, {"name": "After"}]})");
  log.Clear();
  // The outer check catches an escaping throw, the inner one requires a null template.
  EXPECT_NO_THROW(EXPECT_EQ(engine.resources().LoadTemplate("Bad"), nullptr));
  EXPECT_EQ(log.Count("resources/Bad.json: $: template does not build"), 1);
  engine.RegisterScene({"Partly", "scenes/Partly.json", nullptr});
  engine.LoadScene("Partly");
  EXPECT_NO_THROW(engine.Frame(0.02));
  EXPECT_NE(engine.Find("Before"), nullptr);
  EXPECT_NE(engine.Find("After"), nullptr);
  // Index 1 is the bad object, between "Before" at 0 and "After" at 2, both of which must exist.
  EXPECT_EQ(log.Count("scenes/Partly.json: $.objects[1]: object does not build"), 1);
}

}  // namespace
}  // namespace coretest
