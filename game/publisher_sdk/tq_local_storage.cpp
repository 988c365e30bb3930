/*
 * Reads and writes single preference values through the store that Bind set. A write without a
 * store is logged as an error and dropped, while a read without one quietly returns the caller's
 * default, so a missing Bind shows up in the log only on writes.
 */
#include "game/publisher_sdk/tq_local_storage.h"

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace brassfang {

namespace {
bool HaveStore(engine::Preferences* store, const std::string& key) {
  if (store) return true;
  engine::Log::Error("[TqCommon]:本地存储未就绪，无法写入 #key=", key);
  return false;
}
}  // namespace

void TQLocalStorage::setIntItem(const std::string& key, int value) {
  if (!HaveStore(_store, key)) return;
  _store->SetInt(key, value);
  // Three keys set in a row mean three saves; nothing here groups them.
  _store->Save();
}

void TQLocalStorage::setStringItem(const std::string& key, const std::string& value) {
  if (!HaveStore(_store, key)) return;
  _store->SetString(key, value);
  _store->Save();
}

void TQLocalStorage::setFloatItem(const std::string& key, float value) {
  if (!HaveStore(_store, key)) return;
  _store->SetFloat(key, value);
  _store->Save();
}

int TQLocalStorage::getIntItem(const std::string& key, int default_value) {
  return _store ? _store->GetInt(key, default_value) : default_value;
}

std::string TQLocalStorage::getStringItem(const std::string& key, const std::string& default_value) {
  return _store ? _store->GetString(key, default_value) : default_value;
}

float TQLocalStorage::getFloatItem(const std::string& key, float default_value) {
  return _store ? _store->GetFloat(key, default_value) : default_value;
}

}  // namespace brassfang
