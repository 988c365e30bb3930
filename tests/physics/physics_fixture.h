/*
 * Gives each physics test its own engine with a Physics2D subsystem, and short helpers to fill and
 * run it. A test builds objects with Make, advances time with Step, then reads what the callbacks
 * left in each object's Contacts recorder. Engine callbacks reach the recorder during a step, or
 * at once when a change outside a step ends a contact. A reaction set in onEnter runs inside the
 * callback, so tests can alter the world in the middle of a step.
 */
#pragma once
// A headless engine with the physics subsystem, and a component that records what physics tells
// its object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"

namespace physicstest {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

/// Counts callbacks and remembers the other side's names; optional reactions run inside them.
class Contacts : public Component {
 public:
  // Running totals that the recorder never resets, so a test that goes through several phases
  // compares against earlier values.
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  std::vector<std::string> log;  ///< "enter:Other", "exit:Other", "tenter:Other", ...
  // Overwritten by each collision Enter and left alone by trigger Enters. The objects it points to
  // may be destroyed later.
  Collision2D lastEnter;
  std::function<void(Contacts&, GameObject& other)> onEnter;  ///< collision or trigger Enter

  void OnCollisionEnter2D(const Collision2D& c) override {
    ++collisionEnter;
    lastEnter = c;
    log.push_back("enter:" + c.gameObject->name);
    // Runs last, so a reaction that hides or destroys an object finds the hit already counted and
    // logged.
    if (onEnter) onEnter(*this, *c.gameObject);
  }
  void OnCollisionStay2D(const Collision2D&) override { ++collisionStay; }
  void OnCollisionExit2D(const Collision2D& c) override {
    ++collisionExit;
    log.push_back("exit:" + c.gameObject->name);
  }
  void OnTriggerEnter2D(Collider2D* other) override {
    ++triggerEnter;
    log.push_back("tenter:" + other->gameObject().name);
    if (onEnter) onEnter(*this, other->gameObject());
  }
  void OnTriggerStay2D(Collider2D*) override { ++triggerStay; }
  void OnTriggerExit2D(Collider2D* other) override {
    ++triggerExit;
    log.push_back("texit:" + other->gameObject().name);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : engine({.dataRoot = BRASS_SOURCE_DIR "/data", .loadProjectSettings = false}) {
    // The engine takes ownership through the unique_ptr; physics is just a pointer for reaching
    // the query flags.
    physics = &engine.AddSubsystem(std::make_unique<Physics2D>());
  }

  // None means no Rigidbody2D at all, while Static adds one of static type.
  enum class Body { None, Dynamic, Kinematic, Static };

  /// An object at `pos` with a box (or a circle when radius > 0), a body of `body` kind and a
  /// Contacts recorder.
  GameObject* Make(const std::string& name, Vec2 pos, Body body = Body::None, bool trigger = false,
                   Vec2 size = {1, 1}, float radius = 0, int layer = 0) {
    GameObject* go = engine.NewObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(pos);
    if (body != Body::None) {
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetBodyType(body == Body::Dynamic     ? RigidbodyType2D::Dynamic
                      : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                                : RigidbodyType2D::Static);
    }
    Collider2D* c;
    // A positive radius wins and size is then ignored, so callers pass {1, 1} merely to reach the
    // radius argument.
    if (radius > 0) {
      auto* circle = go->AddComponent<CircleCollider2D>();
      circle->SetRadius(radius);
      c = circle;
    } else {
      auto* box = go->AddComponent<BoxCollider2D>();
      box->SetSize(size);
      c = box;
    }
    c->SetIsTrigger(trigger);
    go->AddComponent<Contacts>();
    return go;
  }
  // C needs an object with a Contacts recorder, which Make always adds. Rb needs one with a
  // Rigidbody2D, so not one made with Body::None.
  static Contacts& C(GameObject* go) { return *go->GetComponent<Contacts>(); }
  static Rigidbody2D& Rb(GameObject* go) { return *go->GetComponent<Rigidbody2D>(); }

  // A frame is 0.02 s, so Step(50) simulates one second.
  void Step(int frames = 1) { engine.RunFrames(frames, 0.02); }

  Engine engine;
  Physics2D* physics;
};

}  // namespace physicstest
