#include "vantrel/app/LogType.h"

namespace vantrel::app
{

namespace
{
constexpr std::array<QStringView, kCaseCount<LogType>> kSymbols{
    u"\U0001F916",           // ai
    u"\U0001F4DA",           // cloudAssets
    u"\U0001F324",           // cloudController
    u"\U0001F4E1",           // cloudClient
    u"\U0001F3A4\U0001F4E1", // cloudSampleClient
    u"\U0001F3A4",           // cloudSampleController
    u"\U0001F525",           // deviceData
    u"-",                    // empty
    u"*\uFE0F\u20E3",        // generic
    u"\U0001F4C1",           // importFiles
    u"\u25C7",               // manualTest
    u"\U0001F463",           // analytics
    u"\U0001F407",           // performance
    u"\U0001F331",           // projectLoad
    u"\u25B6\uFE0F",         // projectPlay
    u"\U0001F7E3",           // transactions
};
} // namespace

QString symbol(LogType type)
{
  return staticText(kSymbols[static_cast<std::size_t>(type)]);
}

} // namespace vantrel::app
