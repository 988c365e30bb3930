#include "game/enemies/ship_parts.h"

#include "engine/anim/animations.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"

namespace brassfang {

// MainSpaceShip --------------------------------------------------------------------------------

void MainSpaceShip::Start() { _body = GetComponent<engine::Rigidbody2D>(); }

void MainSpaceShip::Update() {
  auto* input = engine().Get<engine::Input>();
  auto* body = _body.Get();
  if (!input || !body) return;
  float h = input->GetAxis("Horizontal");
  float v = input->GetAxis("Vertical");
  if (h != 0 || v != 0) body->SetVelocity({h * movementSpeedX, v * movementSpeedY});
}

// Chimera --------------------------------------------------------------------------------------

namespace {

/// The attachment `name` in `source`: in the slot called `slotName` first, then in any slot;
/// the default skin before the others.
const engine::AttachmentData* FindAttachment(const engine::SkeletonData& source, const std::string& slotName,
                                             const std::string& name) {
  int preferred = source.FindSlot(slotName);
  for (const auto& skin : source.skins)
    if (const auto* a = skin.Find(preferred, name)) return a;
  for (const auto& skin : source.skins)
    for (size_t slot = 0; slot < skin.attachments.size(); ++slot)
      if (const auto* a = skin.Find(static_cast<int>(slot), name)) return a;
  return nullptr;
}

}  // namespace

void Chimera::Start() {
  auto* player = engine::SkeletonPlayer::Find(gameObject());
  if (!player || !player->EnsureLoaded()) {
    engine::Log::Warn("Chimera ", gameObject().name, ": no skeleton to dress");
    return;
  }
  const engine::SkeletonData& own = player->skeleton()->data();
  auto warn = [&](const std::string& what) {
    if (own.WarnOnce("chimera|" + targetSlot + "|" + attachmentPath))
      engine::Log::Warn("Chimera ", gameObject().name, ": ", what);
  };
  int slot = own.FindSlot(targetSlot);
  if (slot < 0) return warn(own.file + " has no slot \"" + targetSlot + "\"");

  std::shared_ptr<const engine::SkeletonData> source;
  if (!skeletonDataSource.empty() && skeletonDataSource != own.file) {
    if (auto* anims = engine().Get<engine::Animations>()) source = anims->LoadSkeleton(skeletonDataSource);
    if (!source) return;  // the loader has said which file is missing
  }
  const engine::AttachmentData* found = FindAttachment(source ? *source : own, targetSlot, attachmentPath);
  if (!found)
    return warn("no attachment \"" + attachmentPath + "\" in " + (source ? source->file : own.file));

  // The skeleton data is shared by every copy of the object, so this object's skeleton gets a
  // copy of its own with the attachment in the default skin as the slot's setup attachment.
  auto dressed = std::make_shared<engine::SkeletonData>(own);
  auto& defaults = dressed->skins[0].attachments;
  defaults.resize(dressed->slots.size());
  engine::AttachmentData worn = *found;
  worn.name = attachmentPath;
  defaults[static_cast<size_t>(slot)][attachmentPath] = worn;
  dressed->slots[static_cast<size_t>(slot)].attachment = attachmentPath;

  // Whatever the skeleton was doing carries on with the new data.
  std::string skin = player->skeleton()->skinName();
  std::string anim = player->currentAnimationName();
  auto* current = player->state()->GetCurrent(0);
  bool loop = current ? current->loop : player->loop;
  float at = current ? current->trackTime : 0;
  player->Initialize(std::move(dressed));
  if (skin != "default") player->SetSkin(skin);
  if (!anim.empty())
    if (auto* e = player->SetAnimation(0, anim, loop)) {
      e->trackTime = at;
      player->UpdatePose();
    }
  _applied = true;
}

}  // namespace brassfang
