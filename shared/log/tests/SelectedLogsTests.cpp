#include "KRVLogTestHelpers.h"
#include "vantrel/app/SelectedLogs.h"

#include <QFileInfo>
#include <QVariantList>

using namespace vantrel::app;

namespace
{
const QString kKey = QStringLiteral("SelectedLogTypes");

QSet<QString> storedNames(UserDefaults& defaults)
{
  const auto names = defaults.stringArray(kKey);
  return names ? QSet<QString>(names->begin(), names->end()) : QSet<QString>();
}

class SelectedLogsTest : public testing::Test
{
protected:
  std::unique_ptr<UserDefaults> defaults = makeFreshDefaults();
  std::unique_ptr<UserDefaults> reopen() const { return reopenDefaults(*defaults); }
};
} // namespace

TEST_F(SelectedLogsTest, StartsEmptyWithTheSelectorHidden)
{
  SelectedLogs selected(*defaults);
  EXPECT_TRUE(selected.types().isEmpty());
  EXPECT_FALSE(selected.showSelector());
  EXPECT_FALSE(defaults->object(kKey).isValid());
}

TEST_F(SelectedLogsTest, SelectionSurvivesANewUserDefaultsInstance)
{
  {
    SelectedLogs selected(*defaults);
    selected.setTypes({LogType::ai, LogType::projectLoad});
    selected.insert(LogType::transactions);
    selected.remove(LogType::ai);
  }
  const auto reopened = reopen();
  EXPECT_EQ(storedNames(*reopened), (QSet<QString>{"projectLoad", "transactions"}));
  SelectedLogs loaded(*reopened);
  EXPECT_EQ(loaded.types(), (QSet<LogType>{LogType::projectLoad, LogType::transactions}));
}

TEST_F(SelectedLogsTest, UnknownNamesAreSkippedAndDropFromTheStoredSelection)
{
  defaults->set(kKey, QStringList{"cloudClient", "noSuchCategory", "generic"});
  SelectedLogs selected(*reopen());
  EXPECT_EQ(selected.types(), (QSet<LogType>{LogType::cloudClient, LogType::generic}));
  EXPECT_EQ(storedNames(*reopen()), (QSet<QString>{"cloudClient", "generic"}));
  EXPECT_EQ(reopen()->stringArray(kKey)->size(), 2);
}

TEST_F(SelectedLogsTest, AStoredValueThatIsNoArrayOfTextsLoadsNothingAndStaysAsItIs)
{
  struct Case
  {
    const char* name;
    QVariant stored;
  };
  const Case cases[] = {
      {"a single text", QStringLiteral("generic")},
      {"a number", 3},
      {"a list holding a number", QVariantList{QStringLiteral("generic"), 3}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    defaults->set(kKey, c.stored);
    SelectedLogs selected(*reopen());
    EXPECT_TRUE(selected.types().isEmpty());
    EXPECT_EQ(reopen()->object(kKey), c.stored);
  }
}

TEST_F(SelectedLogsTest, ObserversHearBeforeAndAfterEachChange)
{
  SelectedLogs selected(*defaults);
  QStringList heard;
  QObject::connect(&selected, &SelectedLogs::objectWillChange,
                   [&] { heard.append("will change, holding " + QString::number(selected.types().size())); });
  QObject::connect(&selected, &SelectedLogs::typesChanged,
                   [&] { heard.append("types changed, holding " + QString::number(selected.types().size())); });
  QObject::connect(&selected, &SelectedLogs::showSelectorChanged, [&] { heard.append("selector changed"); });

  selected.insert(LogType::ai);
  selected.setShowSelector(true);

  EXPECT_EQ(heard, (QStringList{"will change, holding 0", "types changed, holding 1", "will change, holding 1",
                                "selector changed"}));
}

TEST_F(SelectedLogsTest, ShowingTheSelectorIsNeverStored)
{
  SelectedLogs selected(*defaults);
  selected.setShowSelector(true);
  EXPECT_TRUE(selected.showSelector());
  EXPECT_FALSE(defaults->object(kKey).isValid());
  EXPECT_FALSE(SelectedLogs(*reopen()).showSelector());
}

TEST_F(SelectedLogsTest, TheSharedInstanceIsMadeOnceAndCanBeReplaced)
{
  const auto first = SelectedLogs::shared();
  EXPECT_EQ(SelectedLogs::shared(), first);

  auto replacement = std::make_shared<SelectedLogs>(*defaults);
  SelectedLogs::setShared(replacement);
  EXPECT_EQ(SelectedLogs::shared(), replacement);
  SelectedLogs::setShared(first);
}
