#pragma once

// Purely lexical helpers over paths: nothing here looks at a disk or a virtual
// filesystem, symbolic links are not followed and case matters.

#include "vantrel/filesystem/Path.h"

namespace vantrel::filesystem
{

// The lexically normal form without a final "." element: "/a/b/", "/a/b/." and
// "/a/./b" all give "/a/b"; "." stays ".".
path normalizedPath(const path& p);

// True when `p` lies strictly inside the folder `folder`. Both are normalised;
// relative and empty paths are never contained.
bool isContained(const path& p, const path& folder);

// True when the normalised forms are equal, otherwise the answer of isContained.
bool isContainedOrEqual(const path& p, const path& folder);

// A valid path is not empty.
bool isValid(const path& p);

// The file name, skipping trailing "." elements: "/a/b/" and "/a/b/." give "b".
path normalizedFilename(const path& p);

// The parent, skipping trailing "." elements: "/a/b/" and "/a/b/." give "/a".
path parentPath(const path& p);

} // namespace vantrel::filesystem
