#include "game/player/anim_sheet.h"

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_types.h"

namespace brassfang {

namespace {

constexpr const char* kSkeleton = "anim/soldier/Soldier.json";
// Grid: five animations across, eight down; each cell holds three poses and a name.
constexpr int kColumns = 5;
constexpr float kPoseWidth = 1.25f;   // world units between poses of one animation
constexpr float kCellWidth = 3 * kPoseWidth + 0.15f;
constexpr float kCellHeight = 2.6f;
constexpr float kPoseScale = 0.75f;

}  // namespace

void BuildAnimSheet(engine::Scene& scene) {
  engine::Engine& e = scene.engine();
  const auto& names = AllAnimationNames();
  const int rows = (kAnimationCount + kColumns - 1) / kColumns;
  const float width = kColumns * kCellWidth;
  const float height = rows * kCellHeight + 0.3f;

  engine::GameObject* camObj = e.NewObjectIn("Main Camera", &scene, nullptr);
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->backgroundColor = engine::Color::FromHex(0x26303fff);
  // Fit the whole grid: the view is 16:9, so the taller of the two needs decides.
  float byHeight = height / 2;
  float byWidth = width / 2 / (1920.0f / 1080.0f);
  cam->orthographicSize = byHeight > byWidth ? byHeight : byWidth;
  camObj->transform().SetLocalPosition({width / 2, -height / 2 + 0.15f});
  const float ppu = 540.0f / cam->orthographicSize;  // canvas pixels per world unit
  const engine::Vec2 viewMin{width / 2 - cam->orthographicSize * 1920.0f / 1080.0f,
                             -height / 2 + 0.15f - cam->orthographicSize};

  engine::GameObject* canvas = e.NewObjectIn("Canvas", &scene, nullptr);
  canvas->AddComponent<engine::Canvas>();

  for (int i = 0; i < kAnimationCount; ++i) {
    const std::string name = names[static_cast<size_t>(i)];
    const int col = i % kColumns, row = i / kColumns;
    const engine::Vec2 cell{col * kCellWidth, -(row + 1) * kCellHeight};
    // Cell backdrop.
    engine::GameObject* back = e.NewObjectIn("Cell_" + name, &scene, nullptr);
    back->transform().SetLocalPosition(cell + engine::Vec2{kCellWidth / 2, kCellHeight / 2});
    auto* shape = back->AddComponent<engine::ShapeRenderer>();
    shape->size = {kCellWidth - 0.1f, kCellHeight - 0.1f};
    shape->color = (row + col) % 2 ? engine::Color::FromHex(0x1c2236ff) : engine::Color::FromHex(0x1b2230ff);
    shape->sortingOrder = -10;
    for (int k = 0; k < 3; ++k) {
      engine::GameObject* pose = e.NewObjectIn(name + "_" + std::to_string(k), &scene, nullptr);
      pose->transform().SetLocalPosition(cell + engine::Vec2{kPoseWidth * (k + 0.5f) + 0.05f, 0.55f});
      pose->transform().SetLocalScale({kPoseScale, kPoseScale});
      auto* sk = pose->AddComponent<engine::SkeletonAnimation>();
      sk->skeletonDataAsset = kSkeleton;
      sk->timeScale = 0;
      sk->sortingLayerName = "Characters";
      if (sk->EnsureLoaded()) {
        float d = sk->GetDuration(name);
        // Start, middle and near the end of the animation.
        const float at[] = {0.0f, 0.5f, 0.92f};
        if (engine::TrackEntry* t = sk->SetAnimation(0, name, false)) t->trackTime = d * at[k];
        sk->UpdatePose();
      }
    }
    engine::GameObject* label = e.NewObjectIn("Name_" + name, &scene, canvas);
    auto* rt = label->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->sizeDelta = {kCellWidth * ppu, 34};
    engine::Vec2 c = (cell + engine::Vec2{kCellWidth / 2, 0.25f} - viewMin) * ppu;
    label->transform().SetLocalPosition(c);
    auto* l = label->AddComponent<engine::Label>();
    l->text = name;
    l->fontSize = 26;
    l->color = engine::Color::FromHex(0xe8c36aff);
    l->alignment = engine::TextAnchor::MiddleCenter;
  }
}

}  // namespace brassfang
