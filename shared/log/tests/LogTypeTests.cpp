#include "KRVLogTestHelpers.h"
#include "vantrel/app/LogType.h"

#include <QSet>

using namespace vantrel::app;

TEST(LogType, CasesCarryTheirNamesAndSymbolsInDeclarationOrder)
{
  struct Case
  {
    LogType type;
    QString rawValue;
    QString symbol;
  };
  const Case cases[] = {
      {LogType::ai, "ai", "\U0001F916"},
      {LogType::cloudAssets, "cloudAssets", "\U0001F4DA"},
      {LogType::cloudController, "cloudController", "\U0001F324"},
      {LogType::cloudClient, "cloudClient", "\U0001F4E1"},
      {LogType::cloudSampleClient, "cloudSampleClient", "\U0001F3A4\U0001F4E1"},
      {LogType::cloudSampleController, "cloudSampleController", "\U0001F3A4"},
      {LogType::deviceData, "deviceData", "\U0001F525"},
      {LogType::empty, "empty", "-"},
      {LogType::generic, "generic", "*\uFE0F\u20E3"},
      {LogType::importFiles, "importFiles", "\U0001F4C1"},
      {LogType::manualTest, "manualTest", "\u25C7"},
      {LogType::analytics, "analytics", "\U0001F463"},
      {LogType::performance, "performance", "\U0001F407"},
      {LogType::projectLoad, "projectLoad", "\U0001F331"},
      {LogType::projectPlay, "projectPlay", "\u25B6\uFE0F"},
      {LogType::transactions, "transactions", "\U0001F7E3"},
  };
  const auto all = allCases<LogType>();
  ASSERT_EQ(all.size(), std::size(cases));
  for (std::size_t i = 0; i < all.size(); ++i)
  {
    const Case& c = cases[i];
    SCOPED_TRACE(c.rawValue.toStdString());
    EXPECT_EQ(all[i], c.type);
    EXPECT_EQ(rawValue(c.type), c.rawValue);
    EXPECT_EQ(symbol(c.type), c.symbol);
    EXPECT_EQ(fromRawValue<LogType>(c.rawValue), c.type);
  }
}

TEST(LogType, OnlyTheExactCaseNameNamesACategory)
{
  for (const QString text : {"Generic", "GENERIC", " generic", "generic ", "", "cloud"})
  {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(fromRawValue<LogType>(text), std::nullopt);
  }
}

TEST(LogType, HashesAsItsRawValue)
{
  EXPECT_EQ(qHash(LogType::performance, 7), qHash(QStringLiteral("performance"), 7));
  const QSet<LogType> set{LogType::ai, LogType::ai, LogType::generic};
  EXPECT_EQ(set.size(), 2);
}
