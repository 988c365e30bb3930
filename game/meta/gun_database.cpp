/*
 * Turns the weapon JSON into records and works out the level each weapon stands at. Loading is
 * lenient: a bad member or record is logged and replaced by defaults, so one mistake doesn't cost
 * the whole list. The records hold fixed data, while the player's progress lives in Preferences
 * and is read again on each Index call.
 */
#include "game/meta/gun_database.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/preferences.h"

namespace brassfang {

namespace {

// A missing member is passed over silently and a wrong type is logged; in both cases `out` keeps
// its value, because get throws before the assignment. Numbers convert between kinds, so a cap of
// 2.5 reads as 2.
template <class T>
void ReadMember(const nlohmann::json& j, const char* name, T& out, const std::string& where) {
  auto it = j.find(name);
  if (it == j.end()) return;
  try {
    out = it->template get<T>();
  } catch (const nlohmann::json::exception&) {
    engine::Log::Warn(where, ": member \"", name, "\" has the wrong type; default kept");
  }
}

}  // namespace

int GunData::Index(const engine::Engine& engine) const {
  if (gunList.empty()) return 0;
  const int last = MaxIndex();
  auto* prefs = engine.Get<engine::Preferences>();
  if (!prefs) return 0;
  // The overrides come before the stored level. Without them the stored number is clamped: with
  // four levels, a stored 7 gives index 3.
  if (prefs->GetInt("max", 0) == 1) return last;
  std::string def = prefs->GetString("DefaultBullet", "");
  if (def == id && def != "BulletN") return last;
  // A stored level past the list (an edited store, a shortened list) means the top level.
  return std::clamp(prefs->GetInt("GUN_LEVEL_" + id, 0), 0, last);
}

GunLevel GunData::CurrentLevel(const engine::Engine& engine) const {
  if (gunList.empty()) return {};
  return gunList[static_cast<size_t>(Index(engine))];
}

void GunData::Upgrade(engine::Engine& engine) const {
  // Steps on from the clamped Index, not from the raw stored number. The top level isn't checked
  // and nothing is saved here; UpgradeGun does both around this call.
  if (auto* prefs = engine.Get<engine::Preferences>()) prefs->SetInt("GUN_LEVEL_" + id, Index(engine) + 1);
}

const GunData* GunDatabase::Find(const std::string& bulletName) const {
  const GunData* found = nullptr;
  // Runs through the whole list without stopping, so a later match replaces an earlier one. The
  // pointer leads into gunList and is valid only while that vector stays unchanged.
  for (const auto& g : gunList)
    if (g.id.find(bulletName) != std::string::npos) found = &g;
  return found;
}

std::optional<GunDatabase> GunDatabase::FromJson(const std::string& text, const std::string& fileForErrors) {
  auto doc = engine::Resources::ParseJson(text, fileForErrors);
  if (!doc || !doc->is_object()) {
    if (doc) engine::Log::Error(fileForErrors, ": expected a JSON object");
    return std::nullopt;
  }
  GunDatabase db;
  auto list = doc->find("gunList");
  if (list == doc->end() || !list->is_array()) {
    engine::Log::Error(fileForErrors, ": $.gunList must be an array");
    return db;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& e = (*list)[i];
    std::string where = fileForErrors + ": $.gunList[" + std::to_string(i) + "]";
    GunData g;
    if (!e.is_object()) {
      engine::Log::Warn(where, ": expected an object; an empty record is used");
      // The empty record holds its place, so the records after it keep their positions. Its
      // empty() is true, which makes UpgradeGun refuse it.
      db.gunList.push_back(g);
      continue;
    }
    ReadMember(e, "id", g.id, where);
    ReadMember(e, "bulletName", g.bulletName, where);
    ReadMember(e, "previewIcon", g.previewIcon, where);
    ReadMember(e, "special", g.special, where);
    auto levels = e.find("gunList");
    if (levels != e.end() && levels->is_array()) {
      for (size_t k = 0; k < levels->size(); ++k) {
        const auto& l = (*levels)[k];
        std::string lwhere = where + ".gunList[" + std::to_string(k) + "]";
        GunLevel lv;
        if (!l.is_object()) {
          engine::Log::Warn(lwhere, ": expected an object; a zero level is used");
        } else {
          ReadMember(l, "cap", lv.cap, lwhere);
          ReadMember(l, "range", lv.range, lwhere);
          ReadMember(l, "money", lv.money, lwhere);
        }
        g.gunList.push_back(lv);
      }
    } else if (levels != e.end()) {
      engine::Log::Warn(where, ": gunList must be an array; the weapon has no levels");
    }
    db.gunList.push_back(std::move(g));
  }
  return db;
}

GunDatabase GunDatabase::Load(const engine::Resources& resources, const std::string& path) {
  auto text = resources.LoadText(path);
  if (!text) {
    engine::Log::Error("GunDatabase: resource \"", path, "\" not found; no weapons");
    return {};
  }
  auto db = FromJson(*text, resources.DataPath("resources/" + path + ".json"));
  return db ? *db : GunDatabase{};
}

}  // namespace brassfang
