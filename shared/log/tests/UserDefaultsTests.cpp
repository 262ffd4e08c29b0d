#include "KRVLogTestHelpers.h"
#include "vantrel/app/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace vantrel::app;

namespace
{
class UserDefaultsTest : public testing::Test
{
protected:
  std::unique_ptr<UserDefaults> defaults = makeFreshDefaults();
  std::unique_ptr<UserDefaults> reopen() const { return reopenDefaults(*defaults); }
};
} // namespace

TEST_F(UserDefaultsTest, SuitesLieInTheirOwnFilesUnderTheConfigurationFolder)
{
  const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Vantrel/";
  EXPECT_EQ(UserDefaults::standard().filePath(), folder + "Vessa.defaults");
  EXPECT_EQ(UserDefaults::appGroup().filePath(), folder + "group.vessa.defaults");

  defaults->set("key", QStringLiteral("value"));
  EXPECT_TRUE(QFile::exists(defaults->filePath()));
}

TEST_F(UserDefaultsTest, ValuesKeepTheirTypesInANewInstance)
{
  defaults->set("text", QStringLiteral("5"));
  defaults->set("oneText", QStringList{"only"});
  defaults->set("noTexts", QStringList{});
  defaults->set("number", 5);
  defaults->set("large", qint64(1) << 40);
  defaults->set("flag", true);
  defaults->set("real", 0.25);
  defaults->set("bytes", QByteArray("\0\1\2", 3));

  const auto reopened = reopen();
  EXPECT_EQ(reopened->string("text"), QStringLiteral("5"));
  EXPECT_EQ(reopened->stringArray("oneText"), QStringList{"only"});
  EXPECT_EQ(reopened->stringArray("noTexts"), QStringList{});
  EXPECT_EQ(reopened->integer("number"), 5);
  EXPECT_EQ(reopened->integer("large"), qint64(1) << 40);
  EXPECT_EQ(reopened->boolean("flag"), true);
  EXPECT_EQ(reopened->real("real"), 0.25);
  EXPECT_EQ(reopened->data("bytes"), QByteArray("\0\1\2", 3));
  EXPECT_EQ(reopened->object("number").typeId(), QMetaType::Int);
}

TEST_F(UserDefaultsTest, AValueOfAnotherTypeReadsAsAbsent)
{
  defaults->set("text", QStringLiteral("5"));
  defaults->set("number", 5);
  defaults->set("flag", true);
  defaults->set("mixedList", QVariantList{QStringLiteral("a"), 1});
  defaults->set("textList", QVariantList{QStringLiteral("a"), QStringLiteral("b")});

  const auto reopened = reopen();
  EXPECT_EQ(reopened->integer("text"), std::nullopt);
  EXPECT_EQ(reopened->string("number"), std::nullopt);
  EXPECT_EQ(reopened->real("number"), std::nullopt);
  EXPECT_EQ(reopened->integer("flag"), std::nullopt);
  EXPECT_EQ(reopened->stringArray("text"), std::nullopt);
  EXPECT_EQ(reopened->stringArray("mixedList"), std::nullopt);
  EXPECT_EQ(reopened->stringArray("textList"), (QStringList{"a", "b"}));
  EXPECT_EQ(reopened->boolean("missing"), std::nullopt);
  EXPECT_FALSE(reopened->object("missing").isValid());
}

TEST_F(UserDefaultsTest, RemovingOrStoringNothingDeletesTheKey)
{
  defaults->set("a", 1);
  defaults->set("b", 2);
  defaults->remove("a");
  defaults->set("b", QVariant());

  const auto reopened = reopen();
  EXPECT_FALSE(reopened->object("a").isValid());
  EXPECT_FALSE(reopened->object("b").isValid());
}

TEST_F(UserDefaultsTest, AnotherInstanceSeesLaterWritesWithoutReopening)
{
  const auto other = reopen();
  EXPECT_EQ(other->integer("count"), std::nullopt);
  defaults->set("count", 3);
  EXPECT_EQ(other->integer("count"), 3);
}

TEST_F(UserDefaultsTest, AFileOfAnotherFormatReadsAsEmptyAndIsReplacedOnWrite)
{
  const QString path = defaults->filePath();
  QDir().mkpath(QFileInfo(path).path());
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nkey=value\n");
  }
  const auto reopened = reopen();
  EXPECT_FALSE(reopened->object("key").isValid());

  reopened->set("other", 1);
  EXPECT_EQ(reopen()->integer("other"), 1);
}
