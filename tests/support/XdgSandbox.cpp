// HOME and XDG folders redirected into a temporary folder.
#include "XdgSandbox.h"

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
}

XdgSandbox::~XdgSandbox() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

} // namespace kvtest
