#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The user defaults of the tests go to a configuration folder of their own, and
// entries posted to the main thread are delivered by this application's loop.
int main(int argc, char** argv)
{
  QTemporaryDir configurationFolder;
  qputenv("XDG_CONFIG_HOME", configurationFolder.path().toUtf8());
  QCoreApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
