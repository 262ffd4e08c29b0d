#pragma once

#include "vantrel/filesystem/DirectoryIterator.h"
#include "vantrel/filesystem/Vfs.h"

#include <memory>
#include <system_error>

namespace vantrel::filesystem
{

// Lists a folder of a MemoryFilesystem (any other filesystem throws std::bad_cast). Null on error.
std::unique_ptr<detail::IDirIterImpl> makeMemoryVfsDirectoryIterator(IFilesystem& filesystem, const path& p,
                                                                     std::error_code& ec);

} // namespace vantrel::filesystem
