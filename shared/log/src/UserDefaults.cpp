#include "vantrel/app/UserDefaults.h"

#include <QDataStream>
#include <QIODevice>
#include <QSettings>
#include <QStandardPaths>
#include <limits>

namespace vantrel::app
{

namespace
{
// The file holds one QVariantMap in QDataStream form, so every value keeps its type
// (the INI form would read numbers and one-element lists back as texts).
constexpr quint32 kFileMagic = 0x56444546; // "VDEF"

QDataStream::Version streamVersion()
{
  return QDataStream::Qt_6_0;
}

bool readTypedFile(QIODevice& device, QSettings::SettingsMap& map)
{
  QDataStream stream(&device);
  stream.setVersion(streamVersion());
  quint32 magic = 0;
  QSettings::SettingsMap read;
  stream >> magic >> read;
  if (magic != kFileMagic || stream.status() != QDataStream::Ok)
    return false;
  map = std::move(read);
  return true;
}

bool writeTypedFile(QIODevice& device, const QSettings::SettingsMap& map)
{
  QDataStream stream(&device);
  stream.setVersion(streamVersion());
  stream << kFileMagic << map;
  return stream.status() == QDataStream::Ok;
}

QSettings::Format typedFormat()
{
  static const QSettings::Format format = QSettings::registerFormat("defaults", readTypedFile, writeTypedFile);
  return format;
}

// The value when it holds exactly a T, else nothing.
template <typename T>
std::optional<T> ifHolding(const QVariant& value)
{
  if (value.metaType() != QMetaType::fromType<T>())
    return std::nullopt;
  return value.value<T>();
}

QString suiteFilePath(const QString& suiteName)
{
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Vantrel/" + suiteName
         + ".defaults";
}
} // namespace

const QString UserDefaults::kStandardSuiteName = QStringLiteral("Vessa");
const QString UserDefaults::kAppGroupSuiteName = QStringLiteral("group.vessa");

UserDefaults& UserDefaults::standard()
{
  static UserDefaults defaults(kStandardSuiteName);
  return defaults;
}

UserDefaults& UserDefaults::appGroup()
{
  static UserDefaults defaults(kAppGroupSuiteName);
  return defaults;
}

UserDefaults::UserDefaults(const QString& suiteName)
    : mSettings(std::make_unique<QSettings>(suiteFilePath(suiteName), typedFormat()))
{
  mSettings->setFallbacksEnabled(false);
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::filePath() const
{
  return mSettings->fileName();
}

QVariant UserDefaults::object(const QString& key) const
{
  std::lock_guard lock(mMutex);
  mSettings->sync();
  return mSettings->value(key);
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
  return ifHolding<QString>(object(key));
}

std::optional<QStringList> UserDefaults::stringArray(const QString& key) const
{
  const QVariant value = object(key);
  if (value.typeId() == QMetaType::QStringList)
    return value.toStringList();
  if (value.typeId() != QMetaType::QVariantList)
    return std::nullopt;
  QStringList texts;
  for (const QVariant& element : value.toList())
  {
    if (element.typeId() != QMetaType::QString)
      return std::nullopt;
    texts.append(element.toString());
  }
  return texts;
}

std::optional<bool> UserDefaults::boolean(const QString& key) const
{
  return ifHolding<bool>(object(key));
}

std::optional<qint64> UserDefaults::integer(const QString& key) const
{
  const QVariant value = object(key);
  switch (value.typeId())
  {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Long:
  case QMetaType::ULong:
    return value.toLongLong();
  case QMetaType::ULongLong:
  {
    const qulonglong number = value.toULongLong();
    if (number > qulonglong(std::numeric_limits<qint64>::max()))
      return std::nullopt;
    return qint64(number);
  }
  default:
    return std::nullopt;
  }
}

std::optional<double> UserDefaults::real(const QString& key) const
{
  const QVariant value = object(key);
  if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
    return std::nullopt;
  return value.toDouble();
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
  return ifHolding<QByteArray>(object(key));
}

void UserDefaults::set(const QString& key, const QVariant& value)
{
  if (!value.isValid())
  {
    remove(key);
    return;
  }
  std::lock_guard lock(mMutex);
  mSettings->setValue(key, value);
  mSettings->sync();
}

void UserDefaults::remove(const QString& key)
{
  std::lock_guard lock(mMutex);
  mSettings->remove(key);
  mSettings->sync();
}

} // namespace vantrel::app
