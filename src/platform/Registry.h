// The registry the program reads and writes, kept as a small key/value store in the user's
// configuration folder: $XDG_CONFIG_HOME/Korvantis/registry.ini ($HOME/.config when that variable
// is not set). Both hives live in the one file, under the same key paths and value names; key
// paths and value names match without regard to letter case. Every change is written at once,
// through a temporary file renamed over the old one.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

enum class TRegRoot { LocalMachine, CurrentUser };

// A registry value that cannot be written.
class ERegistryError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The file that holds the store, decided afresh at each call from the environment.
std::filesystem::path RegistryFileName();

// One open key of one hive at a time, as the registry class of the original system offered.
// Key paths are written with "\" ("\Software\Tessaline"); a leading "\" is optional.
class TRegistry {
public:
  explicit TRegistry(TRegRoot Root = TRegRoot::CurrentUser) : fRoot(Root) {}

  // Opens a key for reading and writing; a missing key is created when CanCreate. False when the
  // key is missing and not created, or cannot be created.
  bool OpenKey(const std::string& Key, bool CanCreate);
  // Opens an existing key for reading only; writes to it then fail.
  bool OpenKeyReadOnly(const std::string& Key);
  void CloseKey();
  bool KeyExists(const std::string& Key) const;
  // Removes a key and its values; false when there was no such key.
  bool DeleteKey(const std::string& Key);

  // The open key's values. Reading a missing value gives an empty text.
  bool ValueExists(const std::string& Name) const;
  std::string ReadString(const std::string& Name) const;
  std::vector<std::string> GetValueNames() const;
  // ERegistryError when no key is open, the key was opened read-only, or the store cannot be
  // written.
  void WriteString(const std::string& Name, const std::string& Value);
  // False when there was no such value.
  bool DeleteValue(const std::string& Name);

private:
  std::string FullKey(const std::string& Key) const;

  TRegRoot fRoot;
  std::string fCurrentKey; // full key of the open key, empty when none is open
  bool fReadOnly = false;
};
