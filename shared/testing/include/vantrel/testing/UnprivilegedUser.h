#pragma once

// Runs part of a test as an unprivileged user, so that permission checks apply
// to it even when the test program runs as root (as it does in CI), where the
// system grants every access.
//
// As root, `body` runs in a child process that first drops to the user
// "nobody": no supplementary groups, then its group id, then its user id. The
// failures `body` records there (EXPECT_..., ASSERT_..., an exception) come
// back to the calling test with their messages when the child ends, as does a
// child that ends otherwise (a signal, an exit code). Any other user runs
// `body` in the calling process.
//
// Files made before the call belong to root: the child may only read them, and
// only where their folders let everyone through. `handedOver` names folders
// that are given to "nobody" before the child starts, so that it can make
// entries in them.

#include <filesystem>
#include <functional>
#include <vector>

namespace vantrel::testing
{

void runAsUnprivilegedUser(const std::function<void()>& body,
                           const std::vector<std::filesystem::path>& handedOver = {});

} // namespace vantrel::testing
