/*
 * Checks the engine's object model through the CoreTest fixture: trees, component lookup,
 * transforms, copies, JSON templates, handles and dumps. Each test builds a small tree, acts on it
 * and reads the outcome back through the public calls. Recorder, supplied by the fixture, holds
 * fields to compare and reports its callbacks to a journal fetched with Take. Loader errors are
 * read from a LogCapture, which has to exist before the call that logs them.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core_fixture.h"
#include "engine/core/fadeable.h"
#include "engine/core/loader.h"

using namespace coretest;

namespace {

struct Base : engine::Component {};
struct Derived : Base {};

TEST_F(CoreTest, HierarchyLookupsAndPaths) {
  auto* root = engine.NewObject("Container");
  auto* image = engine.NewObject("Image", root);
  auto* message = engine.NewObject("Message", image);
  message->tag = "Player";
  message->AddComponent<Derived>();
  EXPECT_EQ(root->Find("Image/Message"), message);
  EXPECT_EQ(root->Find("Image/Nope"), nullptr);
  EXPECT_EQ(message->Path(), "Container/Image/Message");
  EXPECT_EQ(engine.Find("Message"), message);
  EXPECT_EQ(engine.FindWithTag("Player"), message);
  // The only Base in the tree is the Derived two levels down, so a hit shows that the search
  // passes direct children and accepts subclasses.
  EXPECT_NE(root->GetComponentInChildren<Base>(), nullptr);
  EXPECT_NE(message->GetComponentInParent<Derived>(), nullptr);
  EXPECT_EQ(root->GetComponent<Base>(), nullptr);
  // Switching off the middle object hides Message from the engine-wide Find and from the default
  // child search, yet leaves its own flag set: activeInHierarchy depends on ancestors, activeSelf
  // does not. Passing true includes inactive objects.
  image->SetActive(false);
  EXPECT_EQ(engine.Find("Message"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Base>(true), nullptr);
  EXPECT_FALSE(message->activeInHierarchy());
  EXPECT_TRUE(message->activeSelf());
}

struct Other : engine::Component {};
// IFadeable is the second base, so its address normally differs from that of the Component. A
// lookup has to adjust the pointer, or calls through the interface would go wrong.
struct Fader : engine::Component, engine::IFadeable {
  float alpha = 1;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

// GetComponent remembers its answers per type: they must follow every add and removal, and an
// interface beside Component comes back as the interface's own pointer.
TEST_F(CoreTest, ComponentLookupsFollowAddsAndRemovals) {
  auto* o = engine.NewObject("Box");
  // Asking before the adds produces a null answer for both types, so a remembered miss that
  // outlived AddComponent would show up below.
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);
  EXPECT_EQ(o->GetComponent<engine::IFadeable>(), nullptr);
  o->AddComponent<Other>();
  auto* fader = o->AddComponent<Fader>();
  EXPECT_EQ(o->GetComponent<engine::IFadeable>(), static_cast<engine::IFadeable*>(fader));
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);
  auto* first = o->AddComponent<Derived>();
  EXPECT_EQ(o->GetComponent<Base>(), first);
  auto* second = o->AddComponent<Base>();
  EXPECT_THAT(o->GetComponents<Base>(), testing::ElementsAre(first, second));
  std::vector<Base*> seen;
  o->ForEachComponent<Base>([&](Base& b) { seen.push_back(&b); });
  EXPECT_THAT(seen, testing::ElementsAre(first, second));

  // A frame runs between Destroy and the next lookup. By then the answer must have moved on to
  // second, the remaining match.
  engine.Destroy(first);
  engine.RunFrames(1, 0.02);
  EXPECT_EQ(o->GetComponent<Base>(), second);
  EXPECT_THAT(o->GetComponents<Base>(), testing::ElementsAre(second));
  engine.Destroy(second);
  engine.Destroy(fader);
  engine.RunFrames(1, 0.02);
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);
  EXPECT_EQ(o->GetComponent<engine::IFadeable>(), nullptr);
  EXPECT_TRUE(o->GetComponents<Base>().empty());
  EXPECT_NE(o->GetComponent<Other>(), nullptr);
}

TEST_F(CoreTest, TransformWorldAndLocalWithMirroring) {
  auto* parent = engine.NewObject("P");
  auto* child = engine.NewObject("C", parent);
  parent->transform().SetLocalPosition({10, 0});
  parent->transform().SetLocalScale({-1, 1});
  child->transform().SetLocalPosition({2, 1});
  child->transform().SetLocalRotation(30);
  // The parent's x scale of -1 mirrors the child: 10 + (-1 * 2) = 8, while y stays 1. Mirroring
  // also reverses the sense of rotation, so a local 30 degrees reads as -30 in the world.
  EXPECT_NEAR(child->transform().position().x, 8, 1e-5);
  EXPECT_NEAR(child->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(child->transform().rotation(), -30, 1e-4);
  // Setting a world position solves for the local one: (0 - 10) / -1 = 10.
  child->transform().SetPosition({0, 0});
  EXPECT_NEAR(child->transform().localPosition().x, 10, 1e-5);
  child->transform().SetRotation(45);
  EXPECT_NEAR(child->transform().rotation(), 45, 1e-4);
  // Reparenting keeps the world position.
  child->SetParent(nullptr);
  EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
  EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(CoreTest, InstantiateCopiesFieldsRemapsInnerLinksAndNamesClone) {
  auto* root = engine.NewObject("Crate");
  auto* lid = engine.NewObject("Lid", root);
  auto* outside = engine.NewObject("Outside");
  Recorder* r = root->AddComponent<Recorder>();
  r->value = 42;
  // One link points inside the copied tree and the other outside it. Instantiate must redirect the
  // first to the copy's own Lid and leave the second on its original target.
  r->link = lid;
  Recorder* r2 = lid->AddComponent<Recorder>();
  r2->link = outside;
  lid->SetActive(false);
  auto* copy = engine.Instantiate(*root);
  EXPECT_EQ(copy->name, "Crate (Clone)");
  auto* cr = copy->GetComponent<Recorder>();
  EXPECT_EQ(cr->value, 42);
  EXPECT_EQ(cr->link.Get(), copy->Find("Lid"));  // inner link points into the copy
  // The copied Lid is inactive, so the search needs true; it also covers the object it starts
  // from, where this Recorder sits.
  EXPECT_EQ(copy->Find("Lid")->GetComponentInChildren<Recorder>(true)->link.Get(), outside);
  EXPECT_FALSE(copy->Find("Lid")->activeSelf());
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(CoreTest, TemplatesLoadFromJsonAndBadDataNamesFileAndPath) {
  engine::Json doc = engine::Json::parse(R"({
    "name": "Soldier", "tag": "Player", "layer": 10, "position": [1, 2],
    "components": [{"type": "Recorder", "label": "body", "value": 5, "link": "Gun"}],
    "children": [{"name": "Gun", "components": [{"type": "Recorder", "label": "gun"}]}]
  })");
  // A template is a real object tree that is kept inactive, so its components get no callbacks
  // until a copy is made.
  auto* proto = engine.resources().AddTemplate("Players/Test", doc);
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(proto->isPrototype());
  EXPECT_FALSE(proto->activeInHierarchy());
  EXPECT_TRUE(Take().empty());  // prototypes never wake
  auto* soldier = engine.Instantiate("Players/Test");
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ(soldier->layer(), 10);
  EXPECT_EQ(soldier->transform().position(), engine::Vec2(1, 2));
  auto* body = soldier->GetComponent<Recorder>();
  EXPECT_EQ(body->value, 5);
  EXPECT_EQ(body->link.Get(), soldier->Find("Gun"));
  // Awake and OnEnable ran after the fields were set.
  auto journal = Take();
  // Journal entries begin with the label, so finding "body.Awake" proves the label from the JSON
  // was in place when Awake ran.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "body.Awake"), journal.end());

  engine::LogCapture log;
  engine::Json bad = engine::Json::parse(R"({
    "name": "Bad", "components": [{"type": "Recorder", "value": "many"}, {"type": "Nope"}],
    "children": [{"name": 3}]
  })");
  // The document has three faults at different depths. Each is logged with its own JSON path and
  // loading carries on past it, so an object still comes back.
  auto* partial = engine.resources().AddTemplate("Broken/One", bad);
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(log.Count("resources/Broken/One.json: $.components[0].value: expected an integer"), 1);
  EXPECT_EQ(log.Count("$.components[1]: unknown component type \"Nope\""), 1);
  EXPECT_EQ(log.Count("$.children[0].name: expected a string"), 1);
  EXPECT_EQ(engine.Instantiate("Missing/Thing"), nullptr);
  EXPECT_EQ(log.Count("Missing/Thing"), 1);
}

TEST_F(CoreTest, HandlesReadNullAfterDestroyAndDelayedDestroy) {
  auto* o = engine.NewObject("Temp");
  Recorder* r = o->AddComponent<Recorder>();
  engine::Handle<engine::GameObject> ho(o);
  engine::Handle<Recorder> hr(r);
  engine::Handle<engine::Component> hbase = hr;
  // With a delay of 0.1 s, four frames of 0.02 s (0.08 s) leave the object alive and six (0.12 s)
  // do not. The fifth lands on the limit, where rounding could decide, so nothing is checked
  // there.
  engine.Destroy(o, 0.1f);
  engine.RunFrames(4, 0.02);
  EXPECT_TRUE(ho);
  engine.RunFrames(2, 0.02);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(hbase);
}

TEST_F(CoreTest, DumpIsStableJson) {
  auto* o = engine.NewObject("Dumped");
  o->AddComponent<Recorder>()->value = 3;
  engine::Json a = engine::DumpObject(*o);
  EXPECT_EQ(a["components"][0]["type"], "Recorder");
  EXPECT_EQ(a["components"][0]["value"], 3);
  EXPECT_EQ(a.dump(), engine::DumpObject(*o).dump());
}

// A component whose own field is called "type" (or "enabled") would take the entry's key.
class Clashing : public engine::Component {
 public:
  int type = 4;
  static void DeclareFields(engine::Fields<Clashing>& f) { f.Add("type", &Clashing::type); }
};

TEST_F(CoreTest, DumpNamesTheTypeEvenWhenAFieldIsCalledType) {
  engine::LogCapture log;
  // Registration logs the clash but still takes the type, which is why it can be added and dumped
  // below.
  engine.registry().Register<Clashing>("Clashing");
  EXPECT_EQ(log.Count("Component type Clashing: a field cannot be named \"type\""), 1);
  auto* o = engine.NewObject("Clash");
  o->AddComponent<Clashing>();
  o->AddComponent<Recorder>();
  engine::Json d = engine::DumpObject(*o);
  EXPECT_EQ(d["components"][0]["type"], "Clashing");
  EXPECT_EQ(d["components"][1]["type"], "Recorder");
}

}  // namespace

namespace coretest {

TEST_F(CoreTest, OverridesReachTemplateChildrenByPathAndLayersGoByName) {
  engine.settings().layerNames[8] = "Ground";
  engine.settings().layerNames[15] = "HalfGround";
  engine.resources().AddTemplate("Test/Gunner", engine::Json::parse(R"({
    "name": "Gunner", "components": [{"type": "Recorder", "value": 1}],
    "children": [{"name": "Arm", "children": [{"name": "Muzzle", "active": false,
                  "components": [{"type": "Recorder", "value": 2}]}]}]
  })"));
  engine::LogCapture log;
  // Override keys are paths below the template's root. This one patches Muzzle and Arm separately
  // and names one path that does not exist; that entry is logged and the others still apply.
  auto* placed = engine.resources().AddTemplate("Test/Placed", engine::Json::parse(R"({
    "template": "Test/Gunner", "name": "Placed", "layer": "HalfGround",
    "overrides": {
      "Arm/Muzzle": {"position": [0.5, 0], "layer": "Ground", "components": [{"type": "Recorder", "value": 7}]},
      "Arm": {"tag": "Gate"},
      "Arm/Nowhere": {"tag": "Gate"}
    }
  })"));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->layer(), 15);
  auto* muzzle = placed->Find("Arm/Muzzle");
  ASSERT_NE(muzzle, nullptr);
  EXPECT_EQ(muzzle->GetComponent<Recorder>()->value, 7);
  EXPECT_EQ(muzzle->GetComponents<Recorder>().size(), 1u);  // set on the copy's, not added
  EXPECT_EQ(muzzle->layer(), 8);
  EXPECT_EQ(muzzle->transform().localPosition(), engine::Vec2(0.5f, 0));
  EXPECT_FALSE(muzzle->activeSelf());  // an override keeps what it does not name
  EXPECT_EQ(placed->Find("Arm")->tag, "Gate");
  EXPECT_EQ(placed->GetComponent<Recorder>()->value, 1);
  EXPECT_EQ(log.Count("$.overrides.Arm/Nowhere: no child at path \"Arm/Nowhere\""), 1);
  engine.resources().AddTemplate("Test/Nested", engine::Json::parse(R"({
    "template": "Test/Gunner", "overrides": {"Arm": {"template": "Test/Gunner"}}
  })"));
  EXPECT_EQ(log.Count("$.overrides.Arm: an override cannot name a template"), 1);

  // Bad layer names and overrides without a template are errors that name the place.
  engine.resources().AddTemplate("Test/BadLayer", engine::Json::parse(R"({
    "name": "X", "layer": "Lava", "overrides": {"A": {}}
  })"));
  EXPECT_EQ(log.Count("$.layer: unknown layer \"Lava\""), 1);
  EXPECT_EQ(log.Count("$.overrides: overrides need a template"), 1);
}

TEST_F(CoreTest, LayerMasksReadNumbersNamesAndLists) {
  engine.settings().layerNames[8] = "Ground";
  engine.settings().layerNames[15] = "HalfGround";
  // A bare number is the mask itself, so 256 equals "Ground" (layer 8, 1 << 8), and the list gives
  // 256 | 32768 = 33024. An empty list is a valid empty mask. Unknown names, negative numbers,
  // booleans and a number inside a list are refused. The mask is compared only when reading
  // succeeds.
  struct Case {
    const char* json;
    bool ok;
    uint32_t mask;
  } cases[] = {
      {"256", true, 256},
      {"\"Ground\"", true, 1u << 8},
      {"[\"Ground\", \"HalfGround\"]", true, (1u << 8) | (1u << 15)},
      {"[]", true, 0},
      {"\"Lava\"", false, 0},
      {"[\"Ground\", 3]", false, 0},
      {"-1", false, 0},
      {"true", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The context remembers failures, so each row gets a new one; otherwise a bad row would make
    // later good rows fail.
    engine::LoadContext ctx{&engine, "t.json"};
    engine::LayerMask mask;
    engine::LogCapture log;
    EXPECT_EQ(engine::FieldCodec<engine::LayerMask>::Read(engine::Json::parse(c.json), mask, ctx), c.ok);
    if (c.ok) {
      EXPECT_EQ(mask.value, c.mask);
    }
    EXPECT_EQ(ctx.ok(), c.ok);
  }
}

}  // namespace coretest
