#pragma once

// Typed settings of the app side, each suite kept in a file of its own under the
// user's configuration folder (XDG_CONFIG_HOME, else ~/.config), in "Vantrel/".
//
// The standard suite belongs to the app; the app-group suite is shared by the app
// and its extension programs. A value keeps the type it was stored with, and a
// getter asked for another type answers nothing, as for a missing key. Every write
// reaches the file at once and every read looks at the file first, so another
// instance over the same suite, in this process or another, sees the change.
// Safe to use from any thread.

#include "KRVLogExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <mutex>
#include <optional>

class QSettings;

namespace vantrel::app
{

class KRVLOG_EXPORT UserDefaults
{
public:
  static const QString kStandardSuiteName;
  static const QString kAppGroupSuiteName;

  static UserDefaults& standard();
  // The suite the app and its extension programs share.
  static UserDefaults& appGroup();

  // The suite named `suiteName`, kept in "<configuration folder>/Vantrel/<suiteName>.defaults".
  explicit UserDefaults(const QString& suiteName);
  ~UserDefaults();
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  QString filePath() const;

  // The value as it was stored; an invalid QVariant when the key holds nothing.
  QVariant object(const QString& key) const;
  std::optional<QString> string(const QString& key) const;
  // A list stored as a QStringList, or as a QVariantList whose elements are all texts.
  std::optional<QStringList> stringArray(const QString& key) const;
  std::optional<bool> boolean(const QString& key) const;
  // Any integer type.
  std::optional<qint64> integer(const QString& key) const;
  std::optional<double> real(const QString& key) const;
  std::optional<QByteArray> data(const QString& key) const;

  // Stores `value` under `key`, replacing what was there; an invalid QVariant removes the key.
  void set(const QString& key, const QVariant& value);
  void remove(const QString& key);

private:
  mutable std::mutex mMutex;
  std::unique_ptr<QSettings> mSettings;
};

} // namespace vantrel::app
