/*
 * Builds two still contact sheets of the soldier, one by animation and one by skin. Each builder
 * fills a list of cells, and BuildGrid turns the list into objects in the given scene: a camera
 * fitted to the grid, then a backing, posed skeletons and a label for each cell. Backings and
 * figures are placed in world units, but labels live on a canvas, so their places are converted to
 * pixels through the camera's view.
 */
#include "game/player/anim_sheet.h"

#include <string>
#include <vector>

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
constexpr float kPoseWidth = 1.3f;  // world units between the poses of one cell
// Room for three poses, 3 * 1.3 + 0.15 = 4.05 units; a cell with more poses would run into its
// neighbour.
constexpr float kCellWidth = 3 * kPoseWidth + 0.15f;
constexpr float kCellHeight = 2.45f;
constexpr float kPoseScale = 0.95f;
constexpr float kAspect = 1920.0f / 1080.0f;

/// One figure: an animation held at a share of its length, in a skin.
struct Pose {
  std::string anim;
  // Share of the animation's length, 0 at its start and 1 at its end.
  float at;
  std::string skin;
};
struct Cell {
  std::string label;
  std::vector<Pose> poses;  // three
};

/// Lays `cells` out `columns` across, each with its label below, and a camera that fits them.
void BuildGrid(engine::Scene& scene, const std::vector<Cell>& cells, int columns) {
  engine::Engine& e = scene.engine();
  // Rounds up so a part-filled last row counts: 11 cells in 4 columns give (11 + 3) / 4 = 3 rows.
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  const float width = columns * kCellWidth;
  // The extra 0.3 is a margin, split by the camera's 0.15 shift into equal strips above and below
  // the grid.
  const float height = rows * kCellHeight + 0.3f;

  engine::GameObject* camObj = e.NewObjectIn("Main Camera", &scene, nullptr);
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->backgroundColor = engine::Color::FromHex(0x26303fff);
  // Fit the whole grid: the view is 16:9, so the tighter of the two needs decides.
  const float byHeight = height / 2, byWidth = width / 2 / kAspect;
  // orthographicSize is half the view's height. For 11 cells in 4 columns the grid is 16.2 by
  // 7.65, needing 3.825 by height and 8.1 / 1.778 = 4.556 by width, so 4.556 is taken and both
  // fit.
  cam->orthographicSize = byHeight > byWidth ? byHeight : byWidth;
  camObj->transform().SetLocalPosition({width / 2, -height / 2 + 0.15f});
  // 540 is half of a canvas 1080 pixels high, matching the half height in orthographicSize.
  const float ppu = 540.0f / cam->orthographicSize;  // canvas pixels per world unit
  const engine::Vec2 viewMin{width / 2 - cam->orthographicSize * kAspect, -height / 2 + 0.15f - cam->orthographicSize};

  engine::GameObject* canvas = e.NewObjectIn("Canvas", &scene, nullptr);
  canvas->AddComponent<engine::Canvas>();

  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& cellData = cells[i];
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    // The lower left corner of the cell. Rows grow downwards from y = 0, so row 0 spans -2.45 to
    // 0.
    const engine::Vec2 cell{col * kCellWidth, -(row + 1) * kCellHeight};
    engine::GameObject* back = e.NewObjectIn("Cell_" + cellData.label, &scene, nullptr);
    back->transform().SetLocalPosition(cell + engine::Vec2{kCellWidth / 2, kCellHeight / 2});
    auto* shape = back->AddComponent<engine::ShapeRenderer>();
    shape->size = {kCellWidth - 0.1f, kCellHeight - 0.1f};
    shape->color = (row + col) % 2 ? engine::Color::FromHex(0x1c2236ff) : engine::Color::FromHex(0x1b2230ff);
    shape->sortingOrder = -10;
    for (size_t k = 0; k < cellData.poses.size(); ++k) {
      const Pose& p = cellData.poses[k];
      engine::GameObject* pose = e.NewObjectIn(cellData.label + "_" + std::to_string(k), &scene, nullptr);
      // Centres pose k in its third of the cell: x offsets 0.7, 2.0 and 3.3.
      pose->transform().SetLocalPosition(cell + engine::Vec2{kPoseWidth * (static_cast<float>(k) + 0.5f) + 0.05f, 0.55f});
      pose->transform().SetLocalScale({kPoseScale, kPoseScale});
      auto* sk = pose->AddComponent<engine::SkeletonAnimation>();
      sk->skeletonDataAsset = kSkeleton;
      sk->initialSkinName = p.skin;
      // Time stands still for the figure, so the trackTime set below picks the frame and it stays
      // there.
      sk->timeScale = 0;
      sk->sortingLayerName = "Characters";
      if (sk->EnsureLoaded()) {
        if (!p.skin.empty()) sk->SetSkin(p.skin);
        const float d = sk->GetDuration(p.anim);
        // The share becomes seconds here: 0.5 of a 2 second animation is held at 1 second.
        if (engine::TrackEntry* t = sk->SetAnimation(0, p.anim, false)) t->trackTime = d * p.at;
        sk->UpdatePose();
      }
    }
    engine::GameObject* label = e.NewObjectIn("Name_" + cellData.label, &scene, canvas);
    auto* rt = label->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->sizeDelta = {kCellWidth * ppu, 34};
    // Measures from the view's lower left corner, which is where the anchors sit, then scales to
    // pixels. In the 4.556 example ppu is 118.5, and the first label's centre, 2.025 units in,
    // lands at x = 240.
    label->transform().SetLocalPosition((cell + engine::Vec2{kCellWidth / 2, 0.22f} - viewMin) * ppu);
    auto* l = label->AddComponent<engine::Label>();
    l->text = cellData.label;
    l->fontSize = 24;
    l->color = engine::Color::FromHex(0xe8c36aff);
    l->alignment = engine::TextAnchor::MiddleCenter;
  }
}

}  // namespace

void BuildAnimSheet(engine::Scene& scene) {
  std::vector<Cell> cells;
  for (const char* name : AllAnimationNames()) {
    // Start, middle and near the end of the animation.
    cells.push_back({name, {{name, 0.0f, "condor"}, {name, 0.5f, "condor"}, {name, 0.92f, "condor"}}});
  }
  BuildGrid(scene, cells, 7);
}

void BuildSkinSheet(engine::Scene& scene) {
  static const char* kSkins[] = {"condor", "red_shark", "white_wolf", "barber", "matrix", "armour",
                                 "liara", "black_crown", "perry_queen", "joker", "courier"};
  std::vector<Cell> cells;
  for (const char* skin : kSkins)
    cells.push_back({skin, {{"stand_idle", 0.0f, skin}, {"run", 0.25f, skin}, {"stand_shoot", 0.0f, skin}}});
  BuildGrid(scene, cells, 4);
}

}  // namespace brassfang
