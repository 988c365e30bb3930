/*
 * Runs a reward crate that pays out for a watched video, and the spawner that places it. Update
 * shows the hint when the player is near and turns a press on the crate into OnTap, which pauses
 * the level and asks for the video. The result comes back through OnVideoResult, which restores
 * the level and, if the video finished, draws a prize by weight and hands it to DoReward. Taps are
 * counted, and the third one on an unpaid crate bursts it for coins instead. A paid crate hides
 * itself once its label has risen.
 */
#include "game/level/pickups/item_vr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/level/game_controller.h"
#include "game/level/objects/auto_disable.h"
#include "game/shell/analytics.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace engine {

bool FieldCodec<brassfang::ListItem>::Read(const Json& j, brassfang::ListItem& v, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected an object with _item, _image and percent");
    return false;
  }
  bool ok = true;
  if (j.contains("_item")) {
    LoadContext::Scope s(ctx, "_item");
    // The Read call stands before "&& ok" so that it runs even after an earlier failure, and one
    // load reports the errors of all three keys. A key that is absent leaves the value already in
    // v.
    ok = FieldCodec<brassfang::ItemVRType>::Read(j["_item"], v._item, ctx) && ok;
  }
  if (j.contains("_image")) {
    LoadContext::Scope s(ctx, "_image");
    ok = FieldCodec<std::string>::Read(j["_image"], v._image, ctx) && ok;
  }
  if (j.contains("percent")) {
    LoadContext::Scope s(ctx, "percent");
    ok = FieldCodec<int>::Read(j["percent"], v.percent, ctx) && ok;
    // A negative weight is reported and set to 0, which keeps the entry in the table but out of
    // the draw.
    if (v.percent < 0) {
      ctx.Error("a weight is never negative");
      v.percent = 0;
      ok = false;
    }
  }
  return ok;
}

Json FieldCodec<brassfang::ListItem>::Write(const brassfang::ListItem& v) {
  return Json{{"_item", FieldCodec<brassfang::ItemVRType>::Write(v._item)}, {"_image", v._image}, {"percent", v.percent}};
}

}  // namespace engine

namespace brassfang {

void ItemVR::DeclareFields(engine::Fields<ItemVR>& f) {
  f.Add("_listItem", &ItemVR::_listItem)
      .Add("TextShow", &ItemVR::TextShow)
      .Add("Hand", &ItemVR::Hand)
      .Add("HandY", &ItemVR::HandY)
      .Add("Light", &ItemVR::Light)
      .Add("_Table", &ItemVR::_Table)
      .Add("particleExplosion", &ItemVR::particleExplosion)
      .Add("tapSound", &ItemVR::tapSound)
      .Add("burstSound", &ItemVR::burstSound)
      .Add("rewardSound", &ItemVR::rewardSound)
      .Add("burstCoins", &ItemVR::burstCoins)
      .Add("reach", &ItemVR::reach)
      .Add("labelHeight", &ItemVR::labelHeight)
      .Add("counter", &ItemVR::counter)
      .Add("isRewarded", &ItemVR::isRewarded);
}

namespace {

float PingPong(float t, float length) {
  if (length <= 0) return 0;
  float m = std::fmod(std::max(0.0f, t), 2 * length);
  return m <= length ? m : 2 * length - m;
}

void SetAlpha(engine::GameObject* o, float alpha) {
  if (!o) return;
  if (auto* s = o->GetComponent<engine::SpriteRenderer>()) s->SetAlpha(alpha);
  else if (auto* g = o->GetComponent<engine::Graphic>()) g->SetAlpha(alpha);
}

struct Reward {
  ItemVRType type;
  const char* label;
  const char* labelZh;
};

// One row per prize, shared by Label and ShownLabel. A type without a row gets an empty label, so
// a new prize needs a row here as well as a case in DoReward.
constexpr Reward kRewards[] = {
    {ItemVRType::add300, "+300", "+300"},         {ItemVRType::add500, "+500", "+500"},
    {ItemVRType::add1000, "+1000", "+1000"},      {ItemVRType::add1HP, "+1 HP", "+1 生命"},
    {ItemVRType::add2HP, "+2 HP", "+2 生命"},     {ItemVRType::addC, "+Bullet C", "+C 型枪弹"},
    {ItemVRType::addL, "+Bullet L", "+L 型枪弹"}, {ItemVRType::addD, "+Bullet D", "+D 型枪弹"},
    {ItemVRType::addM, "+Bullet M", "+M 型枪弹"}, {ItemVRType::addS, "+Bullet S", "+S 型枪弹"},
    {ItemVRType::error, "there are no video !!", "暂时没有视频！"},
};

}  // namespace

std::string ItemVR::Label(ItemVRType type) {
  for (const Reward& r : kRewards)
    if (r.type == type) return r.label;
  return "";
}

std::string ItemVR::ShownLabel(ItemVRType type) {
  for (const Reward& r : kRewards)
    if (r.type == type) return MyGamemanager::language == 0 ? r.labelZh : r.label;
  return "";
}

ItemVRType ItemVR::Draw(const std::vector<ListItem>& table, engine::Random& random) {
  int lots = 0;
  for (const ListItem& e : table) lots += std::max(0, e.percent);
  if (lots <= 0) return ItemVRType::error;
  // The same as entering each entry `percent` times in table order and drawing one lot.
  int lot = random.Range(0, lots);
  // Each entry takes its weight off the lot, and the one that brings it below zero wins. With
  // weights 50, 30 and 20, lot 60 goes to 10 and then to -20, so the second entry is drawn; the
  // weights need not add up to 100.
  for (const ListItem& e : table) {
    lot -= std::max(0, e.percent);
    if (lot < 0) return e._item;
  }
  return ItemVRType::error;
}

void ItemVR::Play(const std::string& clip) const {
  if (clip.empty()) return;
  if (AudioManager* m = AudioManager::Instance(engine())) m->PlayOneShot(clip);
}

void ItemVR::Awake() {
  // Remembers the hand's resting height, from which Update bobs it and to which OnEnable returns
  // it. When a hand is set, this replaces the loaded HandY.
  if (engine::GameObject* h = Hand.Get()) HandY = h->transform().localPosition().y;
}

void ItemVR::Start() {
  if (GameController* gc = GameController::instance.Get()) {
    _playerTran = gc->player();
    if (!gc->GetSpriteTable().empty())
      if (engine::GameObject* t = _Table.Get())
        if (auto* s = t->GetComponent<engine::SpriteRenderer>()) s->SetSprite(gc->GetSpriteTable());
  }
  if (!_playerTran.Get()) _playerTran = engine().FindWithTag("Player");
}

void ItemVR::OnEnable() {
  // A spent crate is switched off rather than destroyed, so its state is cleared here for the next
  // use.
  isRewarded = false;
  isvideoReward = false;
  counter = 0;
  _labelRise = 0;
  if (engine::GameObject* h = Hand.Get()) {
    engine::Vec2 p = h->transform().localPosition();
    h->transform().SetLocalPosition({p.x, HandY});
    h->SetActive(false);
  }
  SetAlpha(Light.Get(), 1);
  if (engine::GameObject* t = TextShow.Get()) t->SetActive(false);
}

std::string ItemVR::shownText() const {
  engine::GameObject* t = TextShow.Get();
  if (!t || !t->activeInHierarchy()) return "";
  engine::GameObject* text = t->Find("Text");
  auto* l = text ? text->GetComponent<engine::Label>() : nullptr;
  return l ? l->text : "";
}

void ItemVR::PlaceLabel() {
  engine::GameObject* t = TextShow.Get();
  if (!t) return;
  engine::Vec2 world = transform().position() + engine::Vec2{0, labelHeight + _labelRise};
  engine::Camera* cam = engine::Camera::main(engine());
  for (const char* part : {"Text", "Image"}) {
    engine::GameObject* o = t->Find(part);
    if (!o) continue;
    if (cam) {
      // Text and image are placed around the same canvas point, the image 110 to its left and the
      // text 40 to its right.
      engine::Vec2 c = cam->WorldToCanvas(world);
      if (std::string(part) == "Image") c.x -= 110;
      else c.x += 40;
      if (auto* rt = o->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(c);  // anchored bottom-left
    }
  }
}

void ItemVR::Update() {
  const float dt = time().deltaTime;
  // Handled before the isPlaying check, so a label keeps rising while the level is held. At 0.5
  // units per second it reaches 1 after two seconds, and a paid crate then disappears with it.
  if (engine::GameObject* t = TextShow.Get(); t && t->activeSelf()) {
    _labelRise += 0.5f * dt;
    PlaceLabel();
    if (_labelRise >= 1) {
      t->SetActive(false);
      if (isRewarded) {
        gameObject().SetActive(false);
        return;
      }
    }
  }
  GameController* gc = GameController::instance.Get();
  if (gc && !gc->isPlaying) return;
  engine::GameObject* hand = Hand.Get();
  float now = static_cast<float>(time().time);
  if (isRewarded) {
    if (hand) {
      engine::Vec2 p = hand->transform().localPosition();
      hand->transform().SetLocalPosition({p.x, HandY});
      hand->SetActive(false);
    }
    SetAlpha(Light.Get(), 0);
    return;
  }
  // PingPong peaks at 0.4 and 2.5 times that is 1, so the light fades from clear to full and back
  // every 0.8 s.
  SetAlpha(Light.Get(), 2.5f * PingPong(now, 0.4f));
  engine::GameObject* player = _playerTran.Get();
  bool near = player && std::fabs(player->transform().position().x - transform().position().x) <= reach;
  if (hand) {
    hand->SetActive(near);
    engine::Vec2 p = hand->transform().localPosition();
    hand->transform().SetLocalPosition({p.x, HandY + PingPong(now, 0.4f)});
  }
  // A tap: the pointer pressed this frame over the crate's collider.
  auto* input = engine().Get<engine::Input>();
  if (input && input->GetMouseButtonDown(0)) {
    engine::Camera* cam = engine::Camera::main(engine());
    auto* collider = GetComponent<engine::Collider2D>();
    // The press is given in screen coordinates and the collider is tested in world ones, so the
    // camera must convert it first.
    if (cam && collider && collider->OverlapPoint(cam->ScreenToWorld(input->mousePosition()))) OnTap();
  }
}

void ItemVR::OnTap() {
  if (isRewarded) return;
  engine::GameObject* player = _playerTran.Get();
  if (player && std::fabs(player->transform().position().x - transform().position().x) > reach) return;
  // Taps one and two raise the counter whether or not a video was ready or finished; the third tap
  // on an unpaid crate finds 2 here and bursts it.
  if (counter >= 2) {
    Burst();
    return;
  }
  Play(tapSound);
  engine::GameObject& self = gameObject();
  engine::Vec2 scale = self.transform().localScale();
  engine::Tween::KillAll(&self, true);
  engine::Tween::Scale(&self, scale * 1.1f, 0.05f).SetLoops(2, engine::LoopType::Yoyo);
  ++counter;
  KestrelRewardAds& facade = KestrelRewardAds::Instance(engine());
  if (!facade.IsReady()) {
    ShowText(ItemVRType::error);
    return;
  }
  GameController* gc = GameController::instance.Get();
  // Stored before isPlaying is cleared and before Show, since OnVideoResult puts this value back
  // when the video ends.
  _playingBeforeVideo = gc ? gc->isPlaying : true;
  if (gc) gc->isPlaying = false;
  engine::Handle<ItemVR> me(this);
  Analytics::LogSpawn();
  facade.Show(
      [me](ShowResult result) {
        if (ItemVR* crate = me.Get()) crate->OnVideoResult(result == ShowResult::Finished);
      },
      VideoReason::boost);
}

void ItemVR::OnVideoResult(bool finished) {
  // Whatever the video did, the level plays on as it did before it.
  if (GameController* gc = GameController::instance.Get()) gc->isPlaying = _playingBeforeVideo;
  if (!finished) return;  // nothing paid; the crate can be tapped again
  isRewarded = true;
  isvideoReward = true;
  DoReward(Draw(_listItem, engine().random()));
  Analytics::LogVideoItem();
}

void ItemVR::DoReward(ItemVRType nameTodo) {
  ShowText(nameTodo);
  engine::Engine& e = engine();
  GameController* gc = GameController::instance.Get();
  engine::Preferences& p = Prefs(e);
  // The amount is added even without a controller; only the two refresh calls need one.
  auto coins = [&](int amount) {
    GameController::AddDollar(e, amount);
    if (gc) {
      gc->UpdateDollarStatus();
      gc->SetCointTextTimeScale();
    }
  };
  // Takes the same weapon numbers as Item::WeaponNumber, but sets max to 1 where a pickup from the
  // ground sets 0.
  auto weapon = [&](int number) {
    if (gc) gc->PlayerChangeGun(number);
    prefs::Set(p, prefs::max, 1);  // the weapon fires at its maximum level until it runs dry
  };
  switch (nameTodo) {
    case ItemVRType::add300: coins(300); break;
    case ItemVRType::add500: coins(500); break;
    case ItemVRType::add1000: coins(1000); break;
    case ItemVRType::add1HP: if (gc) gc->BonusHealth(1); break;
    case ItemVRType::add2HP: if (gc) gc->BonusHealth(2); break;
    case ItemVRType::addC: weapon(6); break;
    case ItemVRType::addL: weapon(5); break;
    case ItemVRType::addD: weapon(2); break;
    case ItemVRType::addM: weapon(0); break;
    case ItemVRType::addS: weapon(1); break;
    case ItemVRType::error: break;
  }
  if (nameTodo != ItemVRType::error) Play(rewardSound);
  p.SaveInBackground();
}

void ItemVR::ShowText(ItemVRType _name) {
  engine::GameObject* t = TextShow.Get();
  if (!t) return;
  if (engine::GameObject* text = t->Find("Text"))
    if (auto* l = text->GetComponent<engine::Label>()) l->SetText(ShownLabel(_name));
  if (engine::GameObject* image = t->Find("Image")) {
    if (auto* img = image->GetComponent<engine::Image>()) {
      // The error label has no prize to show, so its image is made transparent; for a prize, the
      // first table entry of that type supplies the art.
      img->SetAlpha(_name == ItemVRType::error ? 0.0f : 1.0f);
      for (const ListItem& e : _listItem) {
        if (e._item != _name) continue;
        img->SetSprite(e._image);
        break;
      }
    }
  }
  _labelRise = 0;
  t->SetActive(true);
  // Placed at once, so the label does not spend a frame where it last stood.
  PlaceLabel();
}

void ItemVR::Burst() {
  engine::Vec2 at = transform().position();
  GameController* gc = GameController::instance.Get();
  Play(burstSound);
  if (gc) {
    if (ObjectPooler* pool = gc->effectPooler.Get()) {
      if (engine::GameObject* fx = pool->GetObject(particleExplosion)) {
        // The effect goes back to its pool by itself after two seconds.
        if (auto* hide = fx->GetComponent<AutoDisable>()) hide->autoDisableTime = 2;
        fx->transform().SetPosition(at);
        fx->SetActive(true);
      }
    }
    gc->CollectDollar(burstCoins, at);
  }
  gameObject().SetActive(false);
}

void ItemVRSpawner::Awake() {
  // The first Awake switches the spawner off, so it does nothing until something activates it; the
  // flag lets a later Awake leave it on.
  if (_madeOnce) return;
  _madeOnce = true;
  gameObject().SetActive(false);
}

void ItemVRSpawner::OnEnable() { isSpawned = false; }

void ItemVRSpawner::Start() {
  if (GameController* gc = GameController::instance.Get()) _player = gc->player();
  if (!_player.Get()) _player = engine().FindWithTag("Player");
  // The marker is for the level's editor only.
  if (auto* s = GetComponent<engine::SpriteRenderer>()) s->SetEnabled(false);
}

void ItemVRSpawner::Update() {
  if (isSpawned) return;
  engine::GameObject* player = _player.Get();
  if (!player || std::fabs(player->transform().position().x - transform().position().x) >= range) return;
  // Set before the checks below, so there is one attempt per enabling. If no video is ready or the
  // pool gives no crate, the spawner stays quiet until OnEnable clears the flag.
  isSpawned = true;
  if (!KestrelRewardAds::Instance(engine()).IsReady()) return;
  GameController* gc = GameController::instance.Get();
  ObjectPooler* pool = gc ? gc->enemyPooler.Get() : nullptr;
  engine::GameObject* crate = pool ? pool->GetObject(Itemname) : nullptr;
  if (!crate) return;
  crate->transform().SetPosition(transform().position());
  crate->SetActive(true);
  _item = crate;
}

}  // namespace brassfang
