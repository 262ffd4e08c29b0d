#pragma once

// The log categories the user chose to see on standard output, kept in the user
// defaults under "SelectedLogTypes" as an array of the categories' raw values.
//
// Changed on the main thread (by the interface's category selector); `types` and
// `contains` may be read from any thread. Observers get objectWillChange before
// each change and the property's own signal after it.

#include "KRVLogExport.h"
#include "vantrel/app/LogType.h"
#include "vantrel/app/UserDefaults.h"

#include <QObject>
#include <QSet>
#include <memory>
#include <mutex>

namespace vantrel::app
{

class KRVLOG_EXPORT SelectedLogs : public QObject
{
  Q_OBJECT
  Q_PROPERTY(bool showSelector READ showSelector WRITE setShowSelector NOTIFY showSelectorChanged)
  Q_PROPERTY(QSet<vantrel::app::LogType> types READ types WRITE setTypes NOTIFY typesChanged)

public:
  // The instance the log consults; made on first use over the standard user defaults.
  static std::shared_ptr<SelectedLogs> shared();
  static void setShared(std::shared_ptr<SelectedLogs> selectedLogs);

  // Loads the stored selection from `defaults`, which must outlive this object.
  explicit SelectedLogs(UserDefaults& defaults = UserDefaults::standard());

  // While true the interface shows its category selector. Never stored.
  bool showSelector() const;
  void setShowSelector(bool show);

  QSet<LogType> types() const;
  bool contains(LogType type) const;
  // Each change stores the whole selection.
  void setTypes(QSet<LogType> types);
  void insert(LogType type);
  void remove(LogType type);

signals:
  void objectWillChange();
  void showSelectorChanged();
  void typesChanged();

private:
  template <typename Change>
  void changeTypes(Change&& change);
  void store(const QSet<LogType>& types);

  UserDefaults& mDefaults;
  bool mShowSelector = false;
  mutable std::mutex mTypesMutex;
  QSet<LogType> mTypes;
};

} // namespace vantrel::app
