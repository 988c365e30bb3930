#include "game/shell/character_database.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace brassfang {

namespace {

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

std::optional<CharacterDatabase> CharacterDatabase::FromJson(const std::string& text,
                                                             const std::string& fileForErrors) {
  auto doc = engine::Resources::ParseJson(text, fileForErrors);
  if (!doc || !doc->is_object()) {
    if (doc) engine::Log::Error(fileForErrors, ": expected a JSON object");
    return std::nullopt;
  }
  CharacterDatabase db;
  auto list = doc->find("skinList");
  if (list == doc->end() || !list->is_array()) {
    engine::Log::Error(fileForErrors, ": $.skinList must be an array");
    return db;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& e = (*list)[i];
    std::string where = fileForErrors + ": $.skinList[" + std::to_string(i) + "]";
    SkinData s;
    if (!e.is_object()) {
      engine::Log::Warn(where, ": expected an object; an empty record is used");
      db.skinList.push_back(s);
      continue;
    }
    ReadMember(e, "SkinName", s.SkinName, where);
    ReadMember(e, "Decription", s.Decription, where);
    ReadMember(e, "skeletonDataAsset", s.skeletonDataAsset, where);
    ReadMember(e, "coinBonus", s.coinBonus, where);
    ReadMember(e, "skinState", s.skinState, where);
    ReadMember(e, "shieldAmount", s.shieldAmount, where);
    int bullet = static_cast<int>(s.bulletType);
    ReadMember(e, "bulletType", bullet, where);
    if (bullet < 0 || bullet > static_cast<int>(BulletType::MType)) {
      engine::Log::Warn(where, ": bulletType ", bullet, " out of range; Basic used");
      bullet = 0;
    }
    s.bulletType = static_cast<BulletType>(bullet);
    ReadMember(e, "bulletIcon", s.bulletIcon, where);
    ReadMember(e, "id", s.id, where);
    ReadMember(e, "coinPrice", s.coinPrice, where);
    ReadMember(e, "numberStar", s.numberStar, where);
    ReadMember(e, "isFemale", s.isFemale, where);
    ReadMember(e, "HasMark", s.HasMark, where);
    ReadMember(e, "MarkString", s.MarkString, where);
    ReadMember(e, "SellOfPercent", s.SellOfPercent, where);
    ReadMember(e, "isNotAvailable", s.isNotAvailable, where);
    db.skinList.push_back(std::move(s));
  }
  return db;
}

CharacterDatabase CharacterDatabase::Load(const engine::Resources& resources, const std::string& path) {
  auto text = resources.LoadText(path);
  if (!text) {
    engine::Log::Error("resource \"", path, "\" not found; the character list is empty");
    return {};
  }
  auto db = FromJson(*text, resources.DataPath("resources/" + path + ".json"));
  return db ? std::move(*db) : CharacterDatabase{};
}

}  // namespace brassfang
