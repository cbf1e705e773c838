// HOME and XDG folders redirected into a temporary folder.
#include "XdgSandbox.h"

#include "foundation/FileFunc.h"

#include <cstdlib>

namespace kvtest {

XdgSandbox::XdgSandbox() {
  const auto set = [this](const char* name, const std::filesystem::path& value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old == nullptr ? std::nullopt : std::optional<std::string>(old));
    std::filesystem::create_directories(value);
    setenv(name, value.c_str(), 1);
  };
  set("HOME", home());
  set("XDG_CONFIG_HOME", configHome());
  set("XDG_DATA_HOME", dataHome());
  // The user's runtime folder holds the single-instance socket: each sandbox its own, private as
  // the system makes it, so that programs of tests running at once never meet.
  set("XDG_RUNTIME_DIR", runtimeDir());
  std::filesystem::permissions(runtimeDir(), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  // The folders found under the old home are forgotten, so that nothing is written there.
  ClearFolderCache();
}

XdgSandbox::~XdgSandbox() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  // Nor is anything written into this sandbox's folders once they are gone.
  ClearFolderCache();
}

} // namespace kvtest
