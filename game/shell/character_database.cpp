/*
 * Turns the character list's JSON text into SkinData records, tolerating bad entries so that one
 * mistake does not lose the list. Load fetches the text and hands it to FromJson, which walks the
 * array and reads each member through ReadMember. One LoadContext is shared by all reads, and
 * nested scopes on it track the current position for error messages.
 */
#include "game/shell/character_database.h"

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace brassfang {

namespace {

// A member read through the engine's field codecs: a value of the wrong type, or a number that
// does not fit (3000000000 in an int, 1e300 in a float), is logged with its path and the default
// stays.
template <class T>
void ReadMember(const nlohmann::json& j, const char* name, T& out, engine::LoadContext& ctx) {
  auto it = j.find(name);
  // A missing member is not an error: the default stays and nothing is logged.
  if (it == j.end()) return;
  engine::LoadContext::Scope scope(ctx, name);
  // Decoding into a temporary keeps a failed read from leaving a half-written value in out.
  T value{};
  if (engine::FieldCodec<T>::Read(*it, value, ctx)) out = std::move(value);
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
  engine::LoadContext ctx(nullptr, fileForErrors);
  engine::LoadContext::Scope listScope(ctx, "skinList");
  auto list = doc->find("skinList");
  if (list == doc->end() || !list->is_array()) {
    engine::Log::Error(fileForErrors, ": $.skinList must be an array");
    // An object without a usable list gives an empty database, not nullopt, which is kept for text
    // that is not a JSON object.
    return db;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& e = (*list)[i];
    std::string where = fileForErrors + ": $.skinList[" + std::to_string(i) + "]";
    // Lives for one pass of the loop, so a bad coinPrice in the third entry is reported under
    // skinList, [2], coinPrice.
    engine::LoadContext::Scope itemScope(ctx, "[" + std::to_string(i) + "]");
    SkinData s;
    if (!e.is_object()) {
      engine::Log::Warn(where, ": expected an object; an empty record is used");
      // The placeholder keeps positions aligned: entry i of the file is always skinList[i].
      db.skinList.push_back(s);
      continue;
    }
    ReadMember(e, "SkinName", s.SkinName, ctx);
    ReadMember(e, "Decription", s.Decription, ctx);
    ReadMember(e, "skeletonDataAsset", s.skeletonDataAsset, ctx);
    ReadMember(e, "coinBonus", s.coinBonus, ctx);
    ReadMember(e, "skinState", s.skinState, ctx);
    ReadMember(e, "shieldAmount", s.shieldAmount, ctx);
    // Read as a plain int so the range can be checked before the cast. Starting from the record's
    // default means a missing or unreadable member gives Basic.
    int bullet = static_cast<int>(s.bulletType);
    ReadMember(e, "bulletType", bullet, ctx);
    // MType is the highest value, so 5 is accepted while 6 or -1 is logged and becomes 0.
    if (bullet < 0 || bullet > static_cast<int>(BulletType::MType)) {
      engine::Log::Warn(where, ": bulletType ", bullet, " out of range; Basic used");
      bullet = 0;
    }
    s.bulletType = static_cast<BulletType>(bullet);
    ReadMember(e, "bulletIcon", s.bulletIcon, ctx);
    ReadMember(e, "id", s.id, ctx);
    ReadMember(e, "coinPrice", s.coinPrice, ctx);
    ReadMember(e, "numberStar", s.numberStar, ctx);
    ReadMember(e, "isFemale", s.isFemale, ctx);
    ReadMember(e, "HasMark", s.HasMark, ctx);
    ReadMember(e, "MarkString", s.MarkString, ctx);
    ReadMember(e, "SellOfPercent", s.SellOfPercent, ctx);
    ReadMember(e, "isNotAvailable", s.isNotAvailable, ctx);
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
  // The full path only labels error messages here, as the text is already loaded.
  auto db = FromJson(*text, resources.DataPath("resources/" + path + ".json"));
  // Callers always get a database; unusable text becomes an empty list.
  return db ? std::move(*db) : CharacterDatabase{};
}

}  // namespace brassfang
