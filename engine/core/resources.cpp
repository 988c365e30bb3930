/*
 * Finds JSON templates and text assets under one data root and turns the templates into prototype
 * object trees. LoadTemplate tries the cached prototypes, the known failures and the stack of
 * templates under construction before it reads and parses the file and passes it to AddTemplate.
 * The private scene owns the finished trees, while the path map holds plain pointers into it. One
 * template can refer to another, so these calls may nest.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/loader.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void MarkPrototype(GameObject& o, void (*mark)(GameObject&)) {
  mark(o);
  for (const auto& c : o.children()) MarkPrototype(*c, mark);
}
}  // namespace

Resources::Resources(Engine& engine, std::string dataRoot)
    : _engine(engine), _root(std::move(dataRoot)), _store(std::make_unique<Scene>(engine, "Templates", -3)) {
  _store->_loading = true;
}

Resources::~Resources() { Clear(); }

// The map goes first because its pointers lead to objects that the store's roots own. Forgetting
// the failures lets a missing or broken file be tried again.
void Resources::Clear() {
  _templates.clear();
  _failed.clear();
  if (_store) _store->_roots.clear();
}

std::string Resources::DataPath(const std::string& relative) const {
  if (!relative.empty() && relative[0] == '/') return relative;
  return _root + "/" + relative;
}

std::optional<std::string> Resources::ReadDataFile(const std::string& relative) const {
  return ReadFile(DataPath(relative));
}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
  // The first file that opens wins, so PATH.txt hides PATH.json. The empty suffix accepts a path
  // that already carries its extension.
  for (const char* ext : {".txt", ".json", ""}) {
    if (auto text = ReadFile(DataPath("resources/" + path + ext))) return text;
  }
  return std::nullopt;
}

std::optional<Json> Resources::ParseJson(const std::string& text, const std::string& fileForErrors) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    // Not only syntax: a number beyond the library's range (1e400) is an error of its own kind.
    Log::Error(fileForErrors, ": invalid JSON: ", e.what());
    return std::nullopt;
  }
}

GameObject* Resources::AddTemplate(const std::string& path, const Json& document) {
  LoadContext ctx(&_engine, "resources/" + path + ".json");
  // The path must be on the stack while the tree is built, so that a nested LoadTemplate can see a
  // cycle. Both catch blocks swallow the exception so that the matching pop is reached.
  _building.push_back(path);
  GameObject* root = nullptr;
  try {
    root = BuildObjectTree(_engine, document, ctx, _store.get(), nullptr);
    if (root) FinishDocument(ctx, root);
  } catch (const std::exception& e) {
    ctx.Error(std::string("template does not build: ") + e.what());
    root = nullptr;
  } catch (...) {
    ctx.Error("template does not build");
    root = nullptr;
  }
  _building.pop_back();
  if (!root) return nullptr;
  MarkPrototype(*root, [](GameObject& o) { o._prototype = true; });
  // A replaced template keeps its old prototype alive (live copies may point at it).
  _templates[path] = root;
  _failed.erase(path);
  return root;
}

GameObject* Resources::LoadTemplate(const std::string& path, LoadContext* from) {
  auto it = _templates.find(path);
  if (it != _templates.end()) return it->second;
  // A failure is remembered, so a bad template costs one file read and one error until Clear or a
  // successful AddTemplate removes the mark.
  if (_failed.count(path)) return nullptr;
  // The chain starts at the repeated path, not at the outermost template: with M, A, B on the
  // stack, a request for A reports "A -> B -> A".
  auto cycleStart = std::find(_building.begin(), _building.end(), path);
  if (cycleStart != _building.end()) {
    std::string chain;
    for (auto p = cycleStart; p != _building.end(); ++p) chain += *p + " -> ";
    chain += path;
    if (from)
      from->Error("template cycle " + chain);
    else
      Log::Error("Template cycle ", chain);
    return nullptr;
  }
  std::string file = "resources/" + path + ".json";
  auto text = ReadDataFile(file);
  if (!text) {
    Log::Error("Template \"", path, "\" not found (", DataPath(file), ")");
    _failed[path] = true;
    return nullptr;
  }
  auto doc = ParseJson(*text, DataPath(file));
  if (!doc) {
    _failed[path] = true;
    return nullptr;
  }
  GameObject* root = AddTemplate(path, *doc);
  if (!root) _failed[path] = true;
  return root;
}

}  // namespace engine
