#include "game/autoplay/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_mapping.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/enemies/base_enemy.h"
#include "game/enemies/enemy_shot.h"
#include "game/level/game_controller.h"
#include "game/level/objects/hazards.h"
#include "game/level/objects/obstacle.h"
#include "game/level/objects/victim.h"
#include "game/level/screens/lose_panel.h"
#include "game/player/bullet.h"
#include "game/player/player_control.h"
#include "game/player/player_health.h"
#include "game/player/player_level.h"

namespace brassfang {

namespace {

using engine::Vec2;

bool OnScreen(Vec2 p, const PilotView& v, float margin = 0.5f) {
  return p.x >= v.left - margin && p.x <= v.right + margin && p.y >= v.bottom - margin && p.y <= v.top + margin;
}

Vec2 VelocityOf(const engine::GameObject& o) {
  if (auto* body = o.GetComponentInParent<engine::Rigidbody2D>()) return body->velocity();
  return {};
}

bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

// The outline of what is drawn of a body: its colliders' bounds together (those on its own
// layer: a boss's fire poles and guns are shots of their own).
engine::Rect Outline(const engine::GameObject& o) {
  engine::Rect r;
  for (auto* col : o.GetComponentsInChildren<engine::Collider2D>()) {
    if (!col->enabled() || col->gameObject().layer() != o.layer()) continue;
    engine::Rect b = col->bounds();
    if (r.width <= 0) {
      r = b;
      continue;
    }
    float x1 = std::fmax(r.x + r.width, b.x + b.width), y1 = std::fmax(r.y + r.height, b.y + b.height);
    r.x = std::fmin(r.x, b.x);
    r.y = std::fmin(r.y, b.y);
    r.width = x1 - r.x;
    r.height = y1 - r.y;
  }
  return r;
}

// BRASSFANG_PILOT_TRACE=1 in the environment: at each heart lost, and at the end, the pilot
// prints its last dozen looks (what it saw round the soldier and the controls it chose).
bool TraceWanted() {
  static const bool wanted = std::getenv("BRASSFANG_PILOT_TRACE") != nullptr;
  return wanted;
}

void TraceThings(std::string& line, const char* kind, const std::vector<PilotThing>& things, Vec2 soldier) {
  char b[160];
  for (const auto& t : things) {
    std::snprintf(b, sizeof b, " %s:%s(%.1f,%.1f v%.1f,%.1f top%.1f", kind, t.name ? t.name->c_str() : "", t.position.x - soldier.x,
                  t.position.y - soldier.y, t.velocity.x, t.velocity.y, t.top() - soldier.y);
    line += b;
    if (t.box.width > 0) {
      std::snprintf(b, sizeof b, " x%.1f..%.1f y%.1f", t.box.x - soldier.x, t.box.x + t.box.width - soldier.x, t.box.y - soldier.y);
      line += b;
    }
    line += ")";
  }
}

}  // namespace

void AutoplayPilot::DeclareFields(engine::Fields<AutoplayPilot>& f) {
  f.Add("maxPlaySeconds", &AutoplayPilot::maxPlaySeconds)
      .Add("maxContinues", &AutoplayPilot::maxContinues)
      .Add("shotEverySeconds", &AutoplayPilot::shotEverySeconds)
      .Add("lookEverySeconds", &AutoplayPilot::lookEverySeconds)
      .Add("zone", &AutoplayPilot::zone)
      .Add("outcome", &AutoplayPilot::outcome)
      .Add("playSeconds", &AutoplayPilot::playSeconds)
      .Add("deaths", &AutoplayPilot::deaths)
      .Add("continues", &AutoplayPilot::continues)
      .Add("coins", &AutoplayPilot::coins)
      .Add("finished", &AutoplayPilot::finished);
}

std::string AutoplayPilot::Line() const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "autoplay: zone %s, outcome %s, play time %.1f s, deaths %d, continues %d, coins %d",
                zone.c_str(), outcome.c_str(), static_cast<double>(playSeconds), deaths, continues, coins);
  return buf;
}

void AutoplayPilot::Update() {
  if (finished) return;
  GameController* level = GameController::instance.Get();
  if (!level) {
    Release();
    return;
  }
  if (_level.Get() != level) {  // a new level (or the same one loaded again)
    _level = level;
    _brain = PilotBrain{};
    _looked = false;
    _dead = false;
    // The series starts once the level has faded in from black: a first shot of the black
    // panel shows nothing.
    _nextShot = std::max(0.0f, level->fadeInSeconds);
    _tracedHealth = -1;
  }
  zone = level->zoneName;
  playSeconds = level->_gameTime;
  coins = GameController::GetDollar(engine()) - GameController::_currentGoldChest;
  _sinceClick += time().unscaledDeltaTime;

  // A pointer press is let go the frame after it went down.
  if (_clickPhase == 1) {
    if (auto* input = engine().Get<engine::Input>()) input->InjectMouseButton(0, false);
    _clickPhase = 0;
  }

  // The series of screenshots, one every `shotEverySeconds` of play.
  if (!shotFolder.empty() && playSeconds >= _nextShot) {
    if (auto* renderer = engine().Get<engine::Renderer>()) {
      char name[64];
      std::snprintf(name, sizeof name, "%s_%03d.png", zone.c_str(), _shotNumber++);
      renderer->SaveScreenshot((std::filesystem::path(shotFolder) / name).string());
    }
    _nextShot += shotEverySeconds;
  }

  if (level->isWin) {
    Release();
    _wonFor += time().unscaledDeltaTime;
    if (_wonFor > 1.0f) Finish(*level, "won");  // a moment of the win panel for the screenshots
    return;
  }
  if (playSeconds > maxPlaySeconds) return Finish(*level, "timeout");

  auto* health = level->player() ? level->player()->GetComponent<PlayerHealth>() : nullptr;
  bool dead = health && health->isDied;
  if (TraceWanted() && health) {
    if (_tracedHealth >= 0 && health->health < _tracedHealth) PrintTrace("hit, hearts " + std::to_string(health->health));
    _tracedHealth = health->health;
  }
  if (dead && !_dead) {
    ++deaths;
    _triedOffers = 0;
    _boardTraced = false;
  }
  if (!dead && _dead) ++continues;
  _dead = dead;

  LosePanel* lose = level->failedPanel.Get() ? level->failedPanel->GetComponent<LosePanel>() : nullptr;
  if (!lose && !level->isPlaying)
    for (auto* p : engine().FindObjectsOfType<LosePanel>()) lose = p;
  if (lose && lose->failedBoardShown()) return Finish(*level, "lost");
  if (dead || !level->isPlaying) {
    Release();
    if (lose && Shown(lose->continueGroup.Get())) TakeContinue(*lose);
    return;
  }
  Play(*level);
}

void AutoplayPilot::Play(GameController& level) {
  auto* input = engine().Get<engine::Input>();
  if (!input || !level.player()) return;
  // A look at the screen every `lookEverySeconds` (a player's reaction time); the controls
  // chosen then are held until the next look.
  _sinceLook += time().deltaTime;
  if (_sinceLook < lookEverySeconds && _looked) {
    HoldControls(*input, _controls);
    return;
  }
  PilotView view = Look(level);
  _controls = _brain.Decide(view, _looked ? _sinceLook : time().deltaTime);
  if (TraceWanted()) Trace(level, view);
  _sinceLook = 0;
  _looked = true;
  HoldControls(*input, _controls);
  _controls.jump = _controls.grenade = false;  // taps: pressed once, at the look that chose them
}

void AutoplayPilot::HoldControls(engine::Input& input, const PilotControls& c) {
  input.SetVirtualAxis("Horizontal", c.horizontal);
  input.SetVirtualAxis("Vertical", c.vertical);
  // Jump and grenade are taps: down for one frame, up the next.
  bool jump = c.jump && !_jumpHeld;
  bool grenade = c.grenade && !_grenadeHeld;
  input.SetVirtualButton("Jump", jump);
  input.SetVirtualButton("Grenade", grenade);
  // Fire is tapped, as a thumb mashes it: down a twentieth of a second, up as long. Each press
  // fires at once, and a press is what strikes an enemy in knife range; a grenade throw lets go
  // of the gun until the next press.
  _fireHeldFor += time().deltaTime;
  bool fire = c.fire && !grenade;
  if (fire && _fireHeldFor < 0.05f) fire = _fireHeld;  // keep the press, or the pause, a moment
  else if (fire) fire = !_fireHeld;
  if (fire != _fireHeld) _fireHeldFor = 0;
  input.SetVirtualButton("Fire", fire);
  _jumpHeld = jump;
  _grenadeHeld = grenade;
  _fireHeld = fire;
}

void AutoplayPilot::Release() {
  auto* input = engine().Get<engine::Input>();
  if (!input) return;
  if (_jumpHeld || _grenadeHeld || _fireHeld) {
    input->SetVirtualButton("Jump", false);
    input->SetVirtualButton("Grenade", false);
    input->SetVirtualButton("Fire", false);
    _jumpHeld = _grenadeHeld = _fireHeld = false;
  }
  input->SetVirtualAxis("Horizontal", 0);
  input->SetVirtualAxis("Vertical", 0);
}

AutoplayPilot::Seen AutoplayPilot::Classify(engine::Component& c) {
  if (dynamic_cast<BaseEnemy*>(&c)) return Seen::Enemy;
  if (dynamic_cast<EnemyShot*>(&c) || dynamic_cast<DirtyBomb*>(&c) || dynamic_cast<Missle*>(&c)) return Seen::Shot;
  if (dynamic_cast<ElectricTrap*>(&c) || dynamic_cast<Laze*>(&c)) return Seen::Hazard;
  if (dynamic_cast<Obstacle*>(&c)) return Seen::Obstacle;
  if (dynamic_cast<Victim*>(&c)) return Seen::Hostage;
  return Seen::Nothing;
}

PilotView AutoplayPilot::Look(GameController& level) const {
  PilotView v;
  engine::GameObject* soldier = level.player();
  v.soldier = soldier->transform().position();
  v.soldierVelocity = VelocityOf(*soldier);
  if (auto* pc = soldier->GetComponent<PlayerControl>()) {
    v.grounded = pc->grounded;
    v.facingRight = pc->facingRight;
    v.gunDown = pc->_currentDir == HandDirection::Down;
  }
  if (auto* h = soldier->GetComponent<PlayerHealth>()) {
    v.health = h->health;
    v.blinking = h->immune();
  }
  if (auto* cam = engine::Camera::main(engine())) {
    v.left = cam->left();
    v.right = cam->right();
    v.bottom = cam->bottom();
    v.top = cam->top();
  }
  // One pass over the scene, sorting what is on screen into what the brain weighs.
  engine().VisitObjects([&](engine::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    // Anything flying on the enemies' shot layer: bullets, shells, grenades, missiles, bombs.
    if (o.layer() == player_layers::EnemyBullet) {
      Vec2 p = o.transform().position();
      if (OnScreen(p, v)) {
        engine::Rect box = Outline(o);
        // Small shots are points; long ones (fire poles, beams, shells' blasts) keep their outline.
        if (box.width < 0.8f && box.height < 0.8f) box = {};
        v.shots.push_back({p, VelocityOf(o), false, false, box, &o.name});
      }
      return;
    }
    // A boss's target mark on the ground (the bomb drops there a moment later).
    if (o.name.rfind("Mark", 0) == 0 && o.parent() == nullptr) {
      Vec2 p = o.transform().position();
      if (OnScreen(p, v)) v.warnings.push_back({p, {}, false, false, {}, &o.name});
      return;
    }
    for (const auto& comp : o.components()) {
      engine::Component* c = comp.get();
      if (!c->enabled()) continue;
      const std::type_info* cls = &typeid(*c);
      auto known = _seenByClass.find(cls);
      if (known == _seenByClass.end()) known = _seenByClass.emplace(cls, Classify(*c)).first;
      switch (known->second) {
        case Seen::Nothing: break;
        case Seen::Enemy: {
          auto* e = static_cast<BaseEnemy*>(c);
          Vec2 p = o.transform().position();
          if (e->GetDeath() || !OnScreen(p, v, -0.3f)) continue;
          v.enemies.push_back({p, VelocityOf(o), e->isBoss, p.y > v.soldier.y + 1.6f, Outline(o), &o.name});
          break;
        }
        case Seen::Shot: {
          Vec2 p = o.transform().position();
          if (OnScreen(p, v)) v.shots.push_back({p, VelocityOf(o), false, false, {}, &o.name});
          break;
        }
        case Seen::Hazard: {
          Vec2 p = o.transform().position();
          if (OnScreen(p, v, 2)) v.hazards.push_back({p, {}, false, false, Outline(o), &o.name});
          break;
        }
        case Seen::Obstacle: {
          Vec2 p = o.transform().position();
          if (!static_cast<Obstacle*>(c)->broken() && OnScreen(p, v)) v.obstacles.push_back({p, {}});
          break;
        }
        case Seen::Hostage: {
          // Tied-up hostages: a shot frees them (and they stand in the way until then).
          Vec2 p = o.transform().position();
          if (!static_cast<Victim*>(c)->isFree() && OnScreen(p, v)) v.obstacles.push_back({p, {}});
          break;
        }
      }
    }
  });
  // The ground just ahead, and a wall at body height.
  using namespace player_layers;
  const uint32_t solid = Mask(Ground) | Mask(HalfGround);
  const float dir = v.facingRight ? 1.0f : -1.0f;
  Vec2 feet = v.soldier + Vec2{dir * 0.9f, 0.4f};
  v.groundAhead = static_cast<bool>(engine::Physics2D::Linecast(engine(), feet, feet + Vec2{0, -2.5f}, solid));
  Vec2 chest = v.soldier + Vec2{0, 0.6f};
  v.wallAhead = static_cast<bool>(engine::Physics2D::Linecast(engine(), chest, chest + Vec2{dir * 0.7f, 0}, Mask(Ground)));
  return v;
}

void AutoplayPilot::Trace(GameController& level, const PilotView& v) {
  auto* pc = level.player()->GetComponent<PlayerControl>();
  int shots = 0;
  if (pc)
    for (int n : pc->shotsFired) shots += n;
  char b[240];
  std::snprintf(b, sizeof b, "t%.2f soldier (%.1f,%.1f v%.1f,%.1f)%s hearts %d %s shots %d | stick %.0f,%.0f%s%s%s |", level._gameTime,
                v.soldier.x, v.soldier.y, v.soldierVelocity.x, v.soldierVelocity.y, v.grounded ? "" : " in the air", v.health, pc ? pc->_currentAnim.c_str() : "", shots,
                _controls.horizontal, _controls.vertical, _controls.fire ? " fire" : "", _controls.jump ? " jump" : "",
                _controls.grenade ? " grenade" : "");
  std::string line = b;
  if (!v.grounded) {
    // What the feet rest on, when the soldier is not on the ground.
    for (const auto& hit : engine::Physics2D::LinecastAll(engine(), v.soldier + Vec2{0, 0.3f}, v.soldier + Vec2{0, -0.3f})) {
      engine::GameObject* g = hit.gameObject();
      if (g && g != level.player() && !g->IsChildOf(level.player())) line += " on " + g->name + "/" + std::to_string(g->layer());
    }
  }
  TraceThings(line, "E", v.enemies, v.soldier);
  TraceThings(line, "S", v.shots, v.soldier);
  TraceThings(line, "H", v.hazards, v.soldier);
  TraceThings(line, "W", v.warnings, v.soldier);
  _trace.push_back(std::move(line));
  if (_trace.size() > 12) _trace.pop_front();
}

void AutoplayPilot::PrintTrace(const std::string& why) {
  std::printf("autoplay trace: %s\n", why.c_str());
  for (const auto& l : _trace) std::printf("  %s\n", l.c_str());
}

void AutoplayPilot::TakeContinue(LosePanel& panel) {
  if (TraceWanted() && !_boardTraced) {
    // What the board offers at this fall, as a player sees it (shown, and usable or greyed).
    _boardTraced = true;
    std::string line = "autoplay trace: continue board:";
    const char* names[] = {"video", "hearts", "coins"};
    int k = 0;
    for (engine::Button* b : {panel.ShowVideoBtn.Get(), panel.HeartLifeBtn.Get(), panel.buyLifeButton.Get()}) {
      line += std::string(" ") + names[k++] + " ";
      line += !b || !b->gameObject().activeInHierarchy() ? "hidden" : b->IsInteractable() ? "usable" : "greyed";
    }
    std::printf("%s (coins %d, hearts %d)\n", line.c_str(), GameController::GetDollar(engine()), GameController::GetHearts(engine()));
  }
  if (continues >= maxContinues || _sinceClick < 1.0f) return;
  // The offers in the order a player would try them: the free video, hearts, coins; each once
  // a fall (a video that does not come leaves the board up for the next offer).
  int k = 0;
  for (engine::Button* b : {panel.ShowVideoBtn.Get(), panel.HeartLifeBtn.Get(), panel.buyLifeButton.Get()}) {
    const int bit = 1 << k++;
    if (!b || (_triedOffers & bit) || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) continue;
    _triedOffers |= bit;
    Click(b->gameObject());
    return;
  }
}

void AutoplayPilot::Click(engine::GameObject& button) {
  auto* input = engine().Get<engine::Input>();
  auto* rt = button.GetComponent<engine::RectTransform>();
  if (!input || !rt) return;
  Vec2 canvas = rt->localToCanvas().Apply(rt->rect().Center());
  Vec2 window = engine::ScreenMapping::For(engine()).CanvasToWindow(canvas);
  input->InjectMousePosition(window);
  input->InjectMouseButton(0, true);
  _clickPhase = 1;
  _sinceClick = 0;
}

void AutoplayPilot::Finish(GameController& level, const std::string& how) {
  Release();
  finished = true;
  outcome = how;
  zone = level.zoneName;
  playSeconds = level._gameTime;
  if (TraceWanted()) PrintTrace("the end");
  std::printf("%s\n", Line().c_str());
  std::fflush(stdout);
  engine().Quit();
}

void RegisterAutoplayComponents(engine::Engine& engine) {
  engine.registry().Register<AutoplayPilot>("AutoplayPilot");
}

void AddAutoplayPilot(engine::Engine& engine) {
  if (engine.persistentScene().FindRoot("AutoplayPilot")) return;
  engine::GameObject* o = engine.NewObjectIn("AutoplayPilot", &engine.persistentScene(), nullptr);
  o->AddComponent<AutoplayPilot>();
}

}  // namespace brassfang
