#include "game/autoplay/autoplay.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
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
    _nextShot = 0;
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
  if (dead && !_dead) {
    ++deaths;
    _triedOffers = 0;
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
  _controls = _brain.Decide(Look(level), _looked ? _sinceLook : time().deltaTime);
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
  // Fire is pressed afresh every half second, as a thumb taps it: a press is what strikes an
  // enemy in knife range, and a grenade throw lets go of the gun until the next press.
  bool fire = c.fire && !grenade;
  if (fire && _fireHeld) {
    _fireHeldFor += time().deltaTime;
    if (_fireHeldFor > 0.5f) fire = false;
  }
  if (!fire || !_fireHeld) _fireHeldFor = 0;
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

PilotView AutoplayPilot::Look(GameController& level) const {
  PilotView v;
  engine::GameObject* soldier = level.player();
  v.soldier = soldier->transform().position();
  if (auto* pc = soldier->GetComponent<PlayerControl>()) {
    v.grounded = pc->grounded;
    v.facingRight = pc->facingRight;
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
    for (const auto& comp : o.components()) {
      engine::Component* c = comp.get();
      if (!c->enabled()) continue;
      if (auto* e = dynamic_cast<BaseEnemy*>(c)) {
        Vec2 p = o.transform().position();
        if (e->GetDeath() || !OnScreen(p, v, -0.3f)) continue;
        v.enemies.push_back({p, VelocityOf(o), e->isBoss, p.y > v.soldier.y + 1.6f});
      } else if (dynamic_cast<EnemyShot*>(c) || dynamic_cast<DirtyBomb*>(c)) {
        Vec2 p = o.transform().position();
        if (OnScreen(p, v)) v.shots.push_back({p, VelocityOf(o)});
      } else if (dynamic_cast<ElectricTrap*>(c) || dynamic_cast<Laze*>(c) || dynamic_cast<Typhoon*>(c)) {
        Vec2 p = o.transform().position();
        if (OnScreen(p, v)) v.hazards.push_back({p, {}});
      } else if (auto* ob = dynamic_cast<Obstacle*>(c)) {
        Vec2 p = o.transform().position();
        if (!ob->broken() && OnScreen(p, v)) v.obstacles.push_back({p, {}});
      } else if (auto* h = dynamic_cast<Victim*>(c)) {
        // Tied-up hostages: a shot frees them (and they stand in the way until then).
        Vec2 p = o.transform().position();
        if (!h->isFree() && OnScreen(p, v)) v.obstacles.push_back({p, {}});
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

void AutoplayPilot::TakeContinue(LosePanel& panel) {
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
