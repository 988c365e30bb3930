#pragma once
namespace engine {
class Scene;
}

namespace brassfang {

/// The contact sheet: every animation of the soldier at three moments (start, middle, near the
/// end), one row of three poses per animation with its name, laid out in a grid.
void BuildAnimSheet(engine::Scene& scene);
/// Every character's skin standing, running and firing, with its name.
void BuildSkinSheet(engine::Scene& scene);

}  // namespace brassfang
