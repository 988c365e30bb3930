/*
 * Keeps the process-wide selection in static fields, while the chosen list index goes to the
 * preference store. Select fills the four character fields together, Init does its work once
 * behind IsInit, and ResetForTests restores the statics but leaves the stored index alone.
 */
#include "game/shell/context.h"

#include "engine/anim/animator.h"
#include "engine/platform/preferences.h"
#include "game/shell/analytics.h"
#include "game/shell/config.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

int Context::currentPage(engine::Engine& engine) {
  return prefs::Get(Prefs(engine), prefs::CURRENT_PAGE);
}

void Context::SetCurrentPage(engine::Engine& engine, int page) {
  engine::Preferences& store = Prefs(engine);
  prefs::Set(store, prefs::CURRENT_PAGE, page);
  // Saved here, so callers of SetCurrentPage need no Save of their own.
  store.Save();
}

void Context::Init(engine::Engine& engine) {
  if (IsInit) return;
  Analytics::SetFirstPlay_Version(engine, Config::versionCode);
  IsInit = true;
}

void Context::Select(const SkinData& skin) {
  Id = skin.id;
  skinState = skin.skinState;
  shieldAmount = skin.shieldAmount;
  bulletType = skin.bulletType;
}

float Context::GetAnimationTime(const engine::Animator* anim, const std::string& animname) {
  if (!anim || !anim->controllerData()) return 0;
  float length = 0;
  // No early exit: a later clip of the same name overwrites the length, so 0.5 followed by 0.8
  // gives 0.8.
  for (const auto& clip : anim->controllerData()->clips)
    if (clip.name == animname) length = clip.length;
  return length;
}

void Context::ResetForTests() {
  Id.clear();
  skinState.clear();
  shieldAmount = 0;
  bulletType = BulletType::Basic;
  currentScene.clear();
  IsInit = false;
  video = true;
  facebook = true;
  isShowingPopUp = false;
  TabInShop = 1;
}

}  // namespace brassfang
