#pragma once
// Resources by the game's own paths. The data root holds resources/ (templates as
// PATH.json, text assets as PATH.txt or PATH.json), scenes/, art/, audio/ and the rest.
// Templates are parsed once into inactive prototypes that Instantiate copies.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

class Resources {
 public:
  Resources(Engine& engine, std::string dataRoot);
  ~Resources();

  const std::string& dataRoot() const { return _root; }
  /// Absolute path of a file under the data root.
  std::string DataPath(const std::string& relative) const;

  /// The prototype of template `path` ("Players/NewPlayer"), loaded on first use; nullptr (with
  /// one error line naming the file) when missing or broken. `from` is the document that refers
  /// to it, if any: a template that reaches itself again through its references is a cycle,
  /// reported there as "template cycle A -> B -> A".
  GameObject* LoadTemplate(const std::string& path, LoadContext* from = nullptr);
  /// Text asset `path` ("TqConfig/configs"): resources/PATH.txt or resources/PATH.json.
  std::optional<std::string> LoadText(const std::string& path) const;
  /// Reads any file under the data root.
  std::optional<std::string> ReadDataFile(const std::string& relative) const;
  /// Parses JSON; on error logs "file: message" and returns nullopt.
  static std::optional<Json> ParseJson(const std::string& text, const std::string& fileForErrors);

  /// Registers an in-memory template (tests, generated content).
  GameObject* AddTemplate(const std::string& path, const Json& document);
  void Clear();

 private:
  Engine& _engine;
  std::string _root;
  /// Prototypes live as roots of this scene, which stays in loading state so they never activate.
  std::unique_ptr<Scene> _store;
  std::unordered_map<std::string, GameObject*> _templates;
  std::unordered_map<std::string, bool> _failed;
  /// Templates being built right now, outermost first (a cycle shows up here).
  std::vector<std::string> _building;
};

}  // namespace engine
