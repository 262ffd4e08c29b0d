#pragma once

// A fresh folder of its own under the system's temporary folder, made with
// mkdtemp so parallel test programs never share one, and removed with its
// contents when the object goes.

#include <filesystem>
#include <string>

namespace vantrel::testing
{

class TemporaryFolder
{
public:
  // `prefix` names the folder in listings; it gets a unique suffix.
  explicit TemporaryFolder(const std::string& prefix = "vantrel-test");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return mPath; }
  // The path of an entry inside the folder (nothing is created).
  std::filesystem::path operator/(const std::string& relative) const { return mPath / relative; }

private:
  std::filesystem::path mPath;
};

} // namespace vantrel::testing
