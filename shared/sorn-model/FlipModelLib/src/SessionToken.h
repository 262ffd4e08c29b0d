#pragma once

// The secret that admits a client to a hosted session: 128 bits from the
// operating system's random source, written as 32 lowercase hexadecimal
// digits into a file that only the hosting user can read, named by the
// session's port. A client of the same user reads it and greets with it.
//
// The folder is $XDG_RUNTIME_DIR when it is a folder of this user that
// nobody else may enter; otherwise "vantrel-collaboration-<uid>" in the
// temporary folder, made with mode 0700 and refused when it belongs to
// someone else or others may enter it. Files are made exclusively, never
// through a link, with mode 0600, written in full and then renamed into place.
// Every failure throws std::runtime_error naming the path.

#include <cstdint>
#include <filesystem>
#include <string>

namespace vantrel::flip_model::detail
{

std::string drawSessionToken();
// Exactly 32 lowercase hexadecimal digits.
bool isSessionToken(const std::string& text);

std::filesystem::path sessionTokenFolder();
std::filesystem::path sessionTokenPath(std::uint16_t port);

void writeSessionToken(const std::filesystem::path& path, const std::string& token);
// Refuses a file that is not a regular file of this user, or that others may
// read or write, and one that does not hold a token.
std::string readSessionToken(const std::filesystem::path& path);
// Removes the file if it is there; never throws.
void removeSessionToken(const std::filesystem::path& path) noexcept;

} // namespace vantrel::flip_model::detail
