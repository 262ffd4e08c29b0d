#pragma once

// The categories of app log lines. A category's raw value is its case name; its
// symbol starts every printed line of that category.

#include "KRVLogExport.h"
#include "vantrel/app/RawValues.h"

namespace vantrel::app
{

enum class LogType
{
  ai,
  cloudAssets,
  cloudController,
  cloudClient,
  cloudSampleClient,
  cloudSampleController,
  deviceData,
  empty, // placeholder entries of the console buffer
  generic,
  importFiles,
  manualTest,
  analytics, // lines of the usage-analytics client
  performance,
  projectLoad,
  projectPlay,
  transactions,
};

template <>
struct RawValues<LogType>
{
  static constexpr std::array<QStringView, 16> texts{
      u"ai",
      u"cloudAssets",
      u"cloudController",
      u"cloudClient",
      u"cloudSampleClient",
      u"cloudSampleController",
      u"deviceData",
      u"empty",
      u"generic",
      u"importFiles",
      u"manualTest",
      u"analytics",
      u"performance",
      u"projectLoad",
      u"projectPlay",
      u"transactions",
  };
};

template <>
inline constexpr std::size_t kCaseCount<LogType> = RawValues<LogType>::texts.size();

// The symbol printed in front of every line of the category.
KRVLOG_EXPORT QString symbol(LogType type);

} // namespace vantrel::app
