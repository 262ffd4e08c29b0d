#pragma once

#include "vantrel/filesystem/FileUtils.h"
#include "vantrel/filesystem/MemoryVfs.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"
#include "vantrel/testing/ScopedEnvironment.h"
#include "vantrel/testing/TemporaryFolder.h"

#include <pwd.h>
#include <string>
#include <unistd.h>

namespace vantrel::filesystem::test
{

using vantrel::testing::ScopedEnvironment;
using vantrel::testing::TemporaryFolder;

// A temporary folder as a path of this library.
inline path pathOf(const TemporaryFolder& folder)
{
  return path(folder.path().string());
}

// A memory filesystem registered under a root for the lifetime of the object.
class RegisteredMemoryVfs
{
public:
  explicit RegisteredMemoryVfs(std::string name = "//<test>", std::unique_ptr<MemoryFilesystem> fs = nullptr)
      : mName(std::move(name))
  {
    if (!fs)
      fs = makeMemoryFilesystem();
    mFilesystem = fs.get();
    registerVfs(mName, std::move(fs));
  }
  ~RegisteredMemoryVfs() { unregisterVfs(mName); }
  RegisteredMemoryVfs(const RegisteredMemoryVfs&) = delete;
  RegisteredMemoryVfs& operator=(const RegisteredMemoryVfs&) = delete;

  MemoryFilesystem& filesystem() const { return *mFilesystem; }
  path at(const std::string& absolute) const { return path(mName + absolute); }

private:
  std::string mName;
  MemoryFilesystem* mFilesystem;
};

} // namespace vantrel::filesystem::test
