// The registry store: sections named by hive and key path, lines of value name and value.
#include "platform/Registry.h"

#include "platform/AsciiCase.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TRegValue {
  std::string Name;
  std::string Value;
};

struct TRegKey {
  std::string Path;
  std::vector<TRegValue> Values;
};

using TRegStore = std::vector<TRegKey>;

bool SameName(std::string_view a, std::string_view b) {
  return SameIgnoringAsciiCase(a, b);
}

// True when Path is Key itself or a key under it.
bool IsAtOrUnder(const std::string& Path, const std::string& Key) {
  // The "\" right after the key's length keeps "Software\AB" from counting as under "Software\A".
  return SameName(Path, Key) || (Path.size() > Key.size() && Path[Key.size()] == '\\' &&
                                 SameName(std::string_view(Path).substr(0, Key.size()), Key));
}

// The largest store read: it holds a handful of file names.
constexpr std::uintmax_t kMaxStoreBytes = 16u << 20;

// Reads the store. A store that exists but cannot be read reads as empty, so that its keys count
// as missing; before a change (ForWriting) it raises instead, so that nothing in it is lost.
TRegStore LoadStore(bool ForWriting = false) {
  TRegStore store;
  const fs::path file = RegistryFileName();
  std::string bytes;
  std::string why;
  if (!ReadRegularFileBytes(file, kMaxStoreBytes, bytes, why)) {
    std::error_code ec;
    // A store that does not exist yet is no failure before a change: the change starts from an
    // empty one.
    if (ForWriting && fs::exists(file, ec)) {
      throw ERegistryError("Cannot read the registry store " + file.string() + ": " + why);
    }
    return store;
  }
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    // getline takes off the line feed only, so a line ending in CR LF still carries its carriage
    // return.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    // These lines are not kept in memory, so a comment written into the file by hand is gone after
    // the next save.
    if (line.empty() || line.front() == ';') {
      continue;
    }
    if (line.front() == '[' && line.back() == ']') {
      store.push_back(TRegKey{line.substr(1, line.size() - 2), {}});
    } else if (const auto eq = line.find('='); eq != std::string::npos && !store.empty()) {
      // The first "=" splits the line, so a value may hold more of them: "a=b=c" is the name "a"
      // with the value "b=c". Lines before the first section belong to no key and are dropped.
      store.back().Values.push_back(TRegValue{line.substr(0, eq), line.substr(eq + 1)});
    }
  }
  return store;
}

[[noreturn]] void Fail(const fs::path& file, int err) {
  throw ERegistryError("Cannot write the registry store " + file.string() + ": " +
                       std::strerror(err));
}

// Writes the store to a temporary file beside it and renames that over the old one.
void SaveStore(const TRegStore& store) {
  std::string text;
  for (const auto& key : store) {
    text += "[" + key.Path + "]\n";
    for (const auto& v : key.Values) {
      text += v.Name + "=" + v.Value + "\n";
    }
    text += "\n";
  }
  const fs::path file = RegistryFileName();
  std::error_code ec;
  // The folder must be there before the temporary file can be made in it; one that already exists
  // is no error.
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    Fail(file, ec.value());
  }
  // Mode 0600 lets only the owner read and write the store. A result other than zero is the error
  // number that Fail puts into words.
  if (const int error = ReplaceFileBytes(file, text, 0600)) {
    Fail(file, error);
  }
}

// Finds only a key with a section of its own, unlike Exists. The pointer leads into the vector, so
// adding or removing keys makes it invalid.
TRegKey* Find(TRegStore& store, const std::string& path) {
  const auto it = std::find_if(store.begin(), store.end(),
                               [&](const TRegKey& k) { return SameName(k.Path, path); });
  return it == store.end() ? nullptr : &*it;
}

// A key also exists through the keys under it: a section for "A\B" alone makes "A" exist, though
// "A" has no values then.
bool Exists(const TRegStore& store, const std::string& path) {
  return std::any_of(store.begin(), store.end(),
                     [&](const TRegKey& k) { return IsAtOrUnder(k.Path, path); });
}

const TRegValue* FindValue(const TRegKey& key, const std::string& name) {
  const auto it = std::find_if(key.Values.begin(), key.Values.end(),
                               [&](const TRegValue& v) { return SameName(v.Name, name); });
  return it == key.Values.end() ? nullptr : &*it;
}

} // namespace

fs::path RegistryFileName() {
  return fs::path(XdgConfigHome()) / "Korvantis" / "registry.ini";
}

std::string TRegistry::FullKey(const std::string& Key) const {
  // The hive's name leads the path, which keeps equal key paths of the two hives apart in the one
  // file.
  std::string path = fRoot == TRegRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
  std::string part;
  // Empty parts (a leading, trailing or doubled "\") are dropped.
  std::istringstream parts(Key);
  // "\Software\\Tessaline\" in the user's hive becomes "HKEY_CURRENT_USER\Software\Tessaline"; an
  // empty Key gives the hive itself.
  while (std::getline(parts, part, '\\')) {
    if (!part.empty()) {
      path += "\\" + part;
    }
  }
  return path;
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
  // The former key is closed first, so after a failed open no key is open, and later reads and
  // writes cannot land in the old one.
  CloseKey();
  const std::string path = FullKey(Key);
  if (!Exists(LoadStore(), path)) {
    if (!CanCreate) {
      return false;
    }
    try {
      // The store is loaded again for writing because the load above takes an unreadable store for
      // an empty one. This one raises instead, so that the old keys are not overwritten by a store
      // holding just the new key.
      TRegStore store = LoadStore(true);
      store.push_back(TRegKey{path, {}});
      SaveStore(store);
    } catch (const ERegistryError&) {
      return false; // the key could not be created: not opened, as the registry answers
    }
  }
  fCurrentKey = path;
  fReadOnly = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  CloseKey();
  const std::string path = FullKey(Key);
  if (!Exists(LoadStore(), path)) {
    return false;
  }
  fCurrentKey = path;
  // WriteString and DeleteValue look at this flag; reading does not.
  fReadOnly = true;
  return true;
}

void TRegistry::CloseKey() {
  fCurrentKey.clear();
  fReadOnly = false;
}

bool TRegistry::KeyExists(const std::string& Key) const {
  return Exists(LoadStore(), FullKey(Key));
}

bool TRegistry::DeleteKey(const std::string& Key) {
  const std::string path = FullKey(Key);
  // Key is counted from the hive, not from the open key. Every key under it is removed too;
  // otherwise it would go on existing through them.
  TRegStore store = LoadStore(true);
  const auto removed =
      std::erase_if(store, [&](const TRegKey& k) { return IsAtOrUnder(k.Path, path); });
  if (removed == 0) {
    return false;
  }
  SaveStore(store);
  // Done after the save, so that a save that raises leaves the open key as it was. An open key
  // below the deleted one is closed as well.
  if (!fCurrentKey.empty() && IsAtOrUnder(fCurrentKey, path)) {
    CloseKey();
  }
  return true;
}

bool TRegistry::ValueExists(const std::string& Name) const {
  if (fCurrentKey.empty()) {
    return false;
  }
  // The store is read afresh at each call, so changes made through another object or process are
  // seen.
  TRegStore store = LoadStore();
  const TRegKey* key = Find(store, fCurrentKey);
  return key != nullptr && FindValue(*key, Name) != nullptr;
}

std::string TRegistry::ReadString(const std::string& Name) const {
  if (fCurrentKey.empty()) {
    return {};
  }
  TRegStore store = LoadStore();
  // Null for a key that exists only through keys under it; its values then read as missing.
  const TRegKey* key = Find(store, fCurrentKey);
  const TRegValue* value = key != nullptr ? FindValue(*key, Name) : nullptr;
  // The text is returned as a copy, since the loaded store ends with this call.
  return value != nullptr ? value->Value : std::string();
}

std::vector<std::string> TRegistry::GetValueNames() const {
  std::vector<std::string> names;
  if (fCurrentKey.empty()) {
    return names;
  }
  TRegStore store = LoadStore();
  if (const TRegKey* key = Find(store, fCurrentKey)) {
    for (const auto& v : key->Values) {
      names.push_back(v.Name);
    }
  }
  return names;
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
  if (fCurrentKey.empty() || fReadOnly) {
    throw ERegistryError("Failed to set data for '" + Name + "': the key is not open for writing");
  }
  // The store is a line-based file: a value name holding "=", or any line break, cannot be kept.
  if (Name.find_first_of("=\r\n") != std::string::npos ||
      Value.find_first_of("\r\n") != std::string::npos ||
      (!Name.empty() && (Name.front() == '[' || Name.front() == ';'))) {
    // A name beginning with ";" would be skipped as a comment when read back, and one beginning
    // with "[" could be taken for a section. Refusing happens before the store is loaded, so the
    // file stays as it was.
    throw ERegistryError("Failed to set data for '" + Name + "': the store cannot hold it");
  }
  TRegStore store = LoadStore(true);
  TRegKey* key = Find(store, fCurrentKey);
  if (key == nullptr) {
    // The key exists only through keys under it, or was removed meanwhile: make it explicit.
    store.push_back(TRegKey{fCurrentKey, {}});
    // Taken after the push, which may move the keys to new memory.
    key = &store.back();
  }
  const auto it = std::find_if(key->Values.begin(), key->Values.end(),
                               [&](const TRegValue& v) { return SameName(v.Name, Name); });
  if (it != key->Values.end()) {
    // The name keeps the spelling it was first written with, whatever the letter case of Name.
    it->Value = Value;
  } else {
    key->Values.push_back(TRegValue{Name, Value});
  }
  SaveStore(store);
}

bool TRegistry::DeleteValue(const std::string& Name) {
  if (fCurrentKey.empty() || fReadOnly) {
    return false;
  }
  // Loaded for writing, so an unreadable store raises ERegistryError here and does not pass for a
  // missing value.
  TRegStore store = LoadStore(true);
  TRegKey* key = Find(store, fCurrentKey);
  if (key == nullptr ||
      std::erase_if(key->Values, [&](const TRegValue& v) { return SameName(v.Name, Name); }) == 0) {
    // Nothing was removed, so the file is not written again.
    return false;
  }
  // The key stays as an empty section when its last value goes, so it still exists and can be
  // opened.
  SaveStore(store);
  return true;
}
