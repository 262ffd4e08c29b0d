#include "vantrel/app/SelectedLogs.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

namespace vantrel::app
{

namespace
{
const QString kUserDefaultsKey = QStringLiteral("SelectedLogTypes");

std::mutex sharedMutex;
std::shared_ptr<SelectedLogs> sharedInstance;
} // namespace

std::shared_ptr<SelectedLogs> SelectedLogs::shared()
{
  std::lock_guard lock(sharedMutex);
  if (!sharedInstance)
  {
    sharedInstance = std::make_shared<SelectedLogs>();
    if (auto* application = QCoreApplication::instance())
      sharedInstance->moveToThread(application->thread());
  }
  return sharedInstance;
}

void SelectedLogs::setShared(std::shared_ptr<SelectedLogs> selectedLogs)
{
  std::lock_guard lock(sharedMutex);
  sharedInstance = std::move(selectedLogs);
}

SelectedLogs::SelectedLogs(UserDefaults& defaults) : mDefaults(defaults)
{
  // A stored value that is no array of texts counts as empty; unknown names are skipped.
  const QStringList stored = mDefaults.stringArray(kUserDefaultsKey).value_or(QStringList());
  for (const QString& name : stored)
  {
    if (const auto type = fromRawValue<LogType>(name))
      insert(*type);
  }
}

bool SelectedLogs::showSelector() const
{
  return mShowSelector;
}

void SelectedLogs::setShowSelector(bool show)
{
  emit objectWillChange();
  mShowSelector = show;
  emit showSelectorChanged();
}

QSet<LogType> SelectedLogs::types() const
{
  std::lock_guard lock(mTypesMutex);
  return mTypes;
}

bool SelectedLogs::contains(LogType type) const
{
  std::lock_guard lock(mTypesMutex);
  return mTypes.contains(type);
}

void SelectedLogs::setTypes(QSet<LogType> types)
{
  changeTypes([&](QSet<LogType>& current) { current = std::move(types); });
}

void SelectedLogs::insert(LogType type)
{
  changeTypes([&](QSet<LogType>& current) { current.insert(type); });
}

void SelectedLogs::remove(LogType type)
{
  changeTypes([&](QSet<LogType>& current) { current.remove(type); });
}

template <typename Change>
void SelectedLogs::changeTypes(Change&& change)
{
  emit objectWillChange();
  QSet<LogType> changed;
  {
    std::lock_guard lock(mTypesMutex);
    change(mTypes);
    changed = mTypes;
  }
  store(changed);
  emit typesChanged();
}

void SelectedLogs::store(const QSet<LogType>& types)
{
  QStringList names;
  for (const LogType type : types)
    names.append(rawValue(type));
  mDefaults.set(kUserDefaultsKey, names);
}

} // namespace vantrel::app
