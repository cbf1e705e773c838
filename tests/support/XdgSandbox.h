// Points HOME and the XDG folders at a fresh temporary folder for the life of the object, so that
// tests never read or write the real user's folders. Puts the old values back when it goes.
#pragma once

#include "TestData.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

class XdgSandbox {
public:
  XdgSandbox();
  ~XdgSandbox();
  XdgSandbox(const XdgSandbox&) = delete;
  XdgSandbox& operator=(const XdgSandbox&) = delete;

  // The sandbox's home: HOME; XDG_CONFIG_HOME is home/.config, XDG_DATA_HOME home/.local/share.
  const std::filesystem::path& home() const { return dir_.path(); }
  std::filesystem::path configHome() const { return dir_.path() / ".config"; }
  std::filesystem::path dataHome() const { return dir_.path() / ".local" / "share"; }
  // XDG_RUNTIME_DIR: home/run, mode 0700.
  std::filesystem::path runtimeDir() const { return dir_.path() / "run"; }

private:
  TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace kvtest
