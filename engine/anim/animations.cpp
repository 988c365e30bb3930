/*
 * Moves registered animators and skeleton players forward on each Advance, on game or real time as
 * each one's flag says, and hands out shared controller and skeleton data by path. Remove just
 * empties a handle; Advance erases emptied entries after both loops, so callbacks can disable
 * components mid-loop without shifting indexes. Skeletons live in two parallel vectors, a
 * component handle and a raw player pointer, that must stay the same length and order.
 */
#include "engine/anim/animations.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void Animations::OnAttach(Engine& engine) { _engine = &engine; }

void Animations::Advance(float deltaSeconds, float unscaledDeltaSeconds) {
  // Index loops: callbacks may enable (append) or disable (null out) others while we run.
  for (size_t i = 0; i < _animators.size(); ++i) {
    Animator* a = _animators[i].Get();
    if (a && a->isActiveAndEnabled()) a->Advance(a->unscaledTime ? unscaledDeltaSeconds : deltaSeconds);
  }
  for (size_t i = 0; i < _skeletons.size(); ++i) {
    // The component handle vouches for the raw player pointer at the same index, which has no
    // liveness check of its own.
    SkeletonPlayer* s = _skeletons[i].Get() ? _players[i] : nullptr;
    if (s && s->owner().isActiveAndEnabled()) s->Advance(s->unscaledTime ? unscaledDeltaSeconds : deltaSeconds);
  }
  auto deadA = [](const Handle<Animator>& h) { return !h; };
  _animators.erase(std::remove_if(_animators.begin(), _animators.end(), deadA), _animators.end());
  // Walks backwards so an erase does not shift entries still to be visited.
  for (size_t i = _skeletons.size(); i-- > 0;) {
    if (!_skeletons[i]) {
      _skeletons.erase(_skeletons.begin() + static_cast<long>(i));
      _players.erase(_players.begin() + static_cast<long>(i));
    }
  }
}

// A null result is cached too, so a failed path is not read again. Without an engine nothing can
// be read, so OnAttach has to come before the first load.
template <class T>
static std::shared_ptr<const T> LoadCached(Engine* engine, std::unordered_map<std::string, std::shared_ptr<const T>>& cache,
                                           const std::string& path, const char* what) {
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::shared_ptr<const T> out;
  if (engine) {
    if (auto text = engine->resources().ReadDataFile(path)) {
      if (auto doc = Resources::ParseJson(*text, path)) out = T::FromJson(*doc, path);
    } else {
      Log::Error("Animations: no ", what, " file \"", path, "\"");
    }
  }
  cache[path] = out;  // a missing file is reported once
  return out;
}

std::shared_ptr<const AnimatorController> Animations::LoadController(const std::string& path) {
  return LoadCached(_engine, _controllers, path, "animator controller");
}

std::shared_ptr<const SkeletonData> Animations::LoadSkeleton(const std::string& path) {
  return LoadCached(_engine, _skeletonFiles, path, "skeleton");
}

void Animations::Add(Animator* animator) {
  for (auto& h : _animators)
    if (h.Get() == animator) return;
  _animators.emplace_back(animator);
}

void Animations::Remove(Animator* animator) {
  for (auto& h : _animators)
    if (h.Get() == animator) h.Reset();
}

// An entry emptied earlier in the frame does not count as present, so a player disabled and
// enabled again gets a fresh pair.
void Animations::Add(SkeletonPlayer* player) {
  for (size_t i = 0; i < _players.size(); ++i)
    if (_players[i] == player && _skeletons[i]) return;
  _skeletons.emplace_back(&player->owner());
  _players.push_back(player);
}

void Animations::Remove(SkeletonPlayer* player) {
  for (size_t i = 0; i < _players.size(); ++i)
    if (_players[i] == player) _skeletons[i].Reset();
}

// The pointers are for immediate use; nothing here keeps their components alive.
std::vector<SkeletonPlayer*> Animations::skeletons() const {
  std::vector<SkeletonPlayer*> out;
  for (size_t i = 0; i < _skeletons.size(); ++i)
    if (_skeletons[i] && _players[i]->owner().isActiveAndEnabled()) out.push_back(_players[i]);
  return out;
}

void RegisterAnimComponents(ComponentRegistry& r) {
  r.Register<Animator>("Animator");
  r.Register<SkeletonAnimation>("SkeletonAnimation");
}

}  // namespace engine
