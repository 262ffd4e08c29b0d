#pragma once

// States the app produces and the interface shows: a set's cloud sync, the
// outcome of a cloud operation, and the progress of rendering a set to audio.

#include <QString>
#include <QUrl>
#include <optional>
#include <variant>

namespace vantrel::app
{

enum class CloudStatus
{
  synchronised,
  syncing,
  syncFailed,
  pending,
  unknown,
  unsynchronised,
};

// Whether the set can be reached from the desktop music program through the cloud account.
constexpr bool isAvailableInSorn(CloudStatus status)
{
  return status != CloudStatus::unknown && status != CloudStatus::unsynchronised;
}

class CloudClientResultCode
{
public:
  struct LimitReached
  {
    std::optional<int> limit; // the account's limit, when known
    friend bool operator==(const LimitReached&, const LimitReached&) = default;
  };

  struct FailedToSync
  {
    QString setName;
    friend bool operator==(const FailedToSync&, const FailedToSync&) = default;
  };

  struct ServerError
  {
    int code;
    friend bool operator==(const ServerError&, const ServerError&) = default;
  };

  struct FileSizeLimitReached
  {
    friend bool operator==(const FileSizeLimitReached&, const FileSizeLimitReached&) = default;
  };

  struct LoggedOut
  {
    friend bool operator==(const LoggedOut&, const LoggedOut&) = default;
  };

  struct Offline
  {
    friend bool operator==(const Offline&, const Offline&) = default;
  };

  struct Ok
  {
    friend bool operator==(const Ok&, const Ok&) = default;
  };

  // The song document of a set was not found.
  struct SongKrvNotFound
  {
    friend bool operator==(const SongKrvNotFound&, const SongKrvNotFound&) = default;
  };

  using Value = std::variant<LimitReached, FailedToSync, ServerError, FileSizeLimitReached, LoggedOut, Offline, Ok,
                             SongKrvNotFound>;

  template <typename Case>
  requires std::is_constructible_v<Value, Case> CloudClientResultCode(Case result) : value(std::move(result)) {}

  Value value;

  friend bool operator==(const CloudClientResultCode&, const CloudClientResultCode&) = default;
};

class RenderingStatus
{
public:
  struct PercentComplete
  {
    double progress;
    friend bool operator==(const PercentComplete&, const PercentComplete&) = default;
  };

  struct Finished
  {
    QUrl url; // the rendered file
    friend bool operator==(const Finished&, const Finished&) = default;
  };

  struct Inactive
  {
    friend bool operator==(const Inactive&, const Inactive&) = default;
  };

  struct Finishing
  {
    friend bool operator==(const Finishing&, const Finishing&) = default;
  };

  using Value = std::variant<PercentComplete, Finished, Inactive, Finishing>;

  template <typename Case>
  requires std::is_constructible_v<Value, Case> RenderingStatus(Case status) : value(std::move(status)) {}

  Value value;

  friend bool operator==(const RenderingStatus&, const RenderingStatus&) = default;
};

} // namespace vantrel::app
