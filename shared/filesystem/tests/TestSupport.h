#pragma once

#include "vantrel/filesystem/FileUtils.h"
#include "vantrel/filesystem/MemoryVfs.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace vantrel::filesystem::test
{

// A fresh folder in the system's temporary folder, removed with its contents afterwards.
class TempFolder
{
public:
  TempFolder() : mPath(createTempDir(temp_directory_path(), "vantrel-fs-test")) {}
  ~TempFolder()
  {
    std::error_code ec;
    remove_all(mPath, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const path& root() const { return mPath; }
  path operator/(const char* relative) const { return mPath / path(relative); }

private:
  path mPath;
};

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

// Sets an environment variable for the lifetime of the object.
class ScopedEnv
{
public:
  ScopedEnv(const char* name, const std::string& value) : mName(name)
  {
    if (const char* old = std::getenv(name))
      mOld = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv()
  {
    if (mOld)
      ::setenv(mName, mOld->c_str(), 1);
    else
      ::unsetenv(mName);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  const char* mName;
  std::optional<std::string> mOld;
};

} // namespace vantrel::filesystem::test
