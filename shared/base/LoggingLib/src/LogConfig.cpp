#include "vantrel/logging/LogConfig.h"

#include "LogInternals.h"

#include <algorithm>
#include <boost/program_options/parsers.hpp>
#include <boost/program_options/value_semantic.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

namespace vantrel::logging
{

namespace
{
namespace po = boost::program_options;

constexpr const char* kLevelOption = "log.level";
constexpr const char* kCategoriesOption = "log.categories";

struct LogParameters
{
  std::string fileSink;
  bool consoleOutput = false;
  bool stderrOutput = false;
  bool syslogOutput = false;
  LogLevel logLevel = LogLevel::info;
  bool truncateFile = false;
  unsigned long maxFileSize = 10 * 1024 * 1024;
  std::string pattern = kDefaultPattern;
  bool useDefaultFile = true;
  std::ostream* outputStream = nullptr;
  std::shared_ptr<ILogLines> logLines;
  bool utcTime = false;
};

// Later pairs win; a value of the wrong alternative throws std::bad_variant_access.
LogParameters readParameters(const LogConfig& config)
{
  LogParameters parameters;
  for (const auto& [key, value] : config)
  {
    switch (key)
    {
    case ConfigKey::fileSink:
      parameters.fileSink = std::get<std::string>(value);
      break;
    case ConfigKey::consoleOutput:
      parameters.consoleOutput = std::get<bool>(value);
      break;
    case ConfigKey::stderrOutput:
      parameters.stderrOutput = std::get<bool>(value);
      break;
    case ConfigKey::syslogOutput:
      parameters.syslogOutput = std::get<bool>(value);
      break;
    case ConfigKey::logLevel:
      parameters.logLevel = std::get<LogLevel>(value);
      break;
    case ConfigKey::truncateFile:
      parameters.truncateFile = std::get<bool>(value);
      break;
    case ConfigKey::maxFileSize:
      parameters.maxFileSize = std::get<unsigned long>(value);
      break;
    case ConfigKey::pattern:
      parameters.pattern = std::get<std::string>(value);
      break;
    case ConfigKey::useDefaultFile:
      parameters.useDefaultFile = std::get<bool>(value);
      break;
    case ConfigKey::outputStream:
      parameters.outputStream = std::get<std::ostream*>(value);
      break;
    case ConfigKey::logLines:
      parameters.logLines = std::get<std::shared_ptr<ILogLines>>(value);
      break;
    case ConfigKey::utcTime:
      parameters.utcTime = std::get<bool>(value);
      break;
    default:
      break;
    }
  }
  return parameters;
}

spdlog::level::level_enum spdlogLevel(LogLevel level)
{
  return static_cast<spdlog::level::level_enum>(detail::toSpdlogLevel(level));
}

void setupConfiguredLogger(const std::string& name, const LogParameters& parameters, spdlog::level::level_enum level,
                           const std::string& fileSinkPath)
{
  setupLogger(name, parameters.consoleOutput, parameters.stderrOutput, parameters.syslogOutput, parameters.logLines,
              level, parameters.pattern, fileSinkPath, parameters.outputStream, parameters.utcTime);
}

std::string programArgument(const po::variables_map& variables, const char* option)
{
  if (variables.count(option) == 0)
    return {};
  return variables[option].as<std::string>();
}

std::string programArgument(const std::vector<std::string>& arguments, const char* option)
{
  try
  {
    po::variables_map variables;
    po::store(po::command_line_parser(arguments).options(getLoggingOptionsDescription()).allow_unregistered().run(),
              variables);
    po::notify(variables);
    return programArgument(variables, option);
  }
  catch (const std::exception& error)
  {
    std::clog << "ERROR: unknown loglevel: " << error.what() << "\n";
    return {};
  }
}

std::string environmentVariable(const char* name)
{
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool startsWithPlus(std::string_view text)
{
  return !text.empty() && text.front() == '+';
}

std::string_view withoutLeadingPlus(std::string_view text)
{
  return startsWithPlus(text) ? text.substr(1) : text;
}

// One entry of a logger setting: "name[=[+]level][>target]". The level spec and
// the target are empty when their part is absent.
struct EntryParts
{
  std::string_view nameText;
  std::string_view levelSpec;
  std::string_view target;
  LogLevel level = LogLevel::info;
};

// Matched by hand in one pass, so an entry of any length costs no stack. The
// name holds neither "=" nor ">" and is not empty; a level part holds exactly
// one level word; a target part is not empty and holds no line break.
std::optional<EntryParts> splitEntry(std::string_view entry)
{
  EntryParts parts;
  const auto nameEnd = std::min(entry.find_first_of("=>"), entry.size());
  parts.nameText = entry.substr(0, nameEnd);
  auto rest = entry.substr(nameEnd);
  if (parts.nameText.empty())
    return std::nullopt;

  if (rest.starts_with('='))
  {
    const auto levelEnd = std::min(rest.find('>'), rest.size());
    parts.levelSpec = rest.substr(1, levelEnd - 1);
    rest = rest.substr(levelEnd);
    const auto level = stringToLogLevel(withoutLeadingPlus(parts.levelSpec));
    if (!level)
      return std::nullopt;
    parts.level = *level;
  }
  if (rest.starts_with('>'))
  {
    parts.target = rest.substr(1);
    if (parts.target.empty() || parts.target.find_first_of("\n\r") != std::string_view::npos)
      return std::nullopt;
  }
  return parts;
}
} // namespace

std::ostream& operator<<(std::ostream& stream, const LoggerSpec& spec)
{
  const auto flag = [](bool value) { return value ? "true" : "false"; };
  return stream << "LoggerSpec{name: " << spec.name << ", fileSink: " << spec.fileSink
                << ", consoleOutput: " << flag(spec.consoleOutput) << ", stderrOutput: " << flag(spec.stderrOutput)
                << ", syslogOutput: " << flag(spec.syslogOutput) << ", level: " << logLevelToString(spec.level) << "}";
}

void setupLogging(const LogConfig& config)
{
  const auto parameters = readParameters(config);
  // Once this has run, the default set-up never does.
  std::call_once(setupOnceFlag(), [] {});

  auto& globals = loggerGlobals();
  globals.defaultFilePath = parameters.fileSink;
  makeFileSink(parameters.fileSink, parameters.truncateFile, parameters.maxFileSize);

  const auto level = spdlogLevel(parameters.logLevel);
  setupConfiguredLogger(globals.defaultLoggerName, parameters, level, globals.defaultFilePath);
  setupConfiguredLogger(globals.uncondLoggerName, parameters, level, globals.defaultFilePath);
  setupLogger(globals.traceLoggerName, true, false, false, parameters.logLines, spdlog::level::trace,
              parameters.pattern, globals.defaultFilePath, parameters.outputStream, parameters.utcTime);

  initialiseSelection();
  selectLoggerFunc().store(getConfiguredLoggerImpl);
}

void enableLogger(const std::string& category, const LogConfig& config)
{
  const auto parameters = readParameters(config);
  std::call_once(setupOnceFlag(), setupDefaultLogging);

  std::string fileSinkPath;
  if (!parameters.fileSink.empty())
  {
    makeFileSink(parameters.fileSink, parameters.truncateFile, parameters.maxFileSize);
    fileSinkPath = parameters.fileSink;
  }
  else if (parameters.useDefaultFile)
  {
    fileSinkPath = loggerGlobals().defaultFilePath;
  }
  setupConfiguredLogger(category, parameters, spdlogLevel(parameters.logLevel), fileSinkPath);
}

void enableLoggers(const std::vector<LoggerSpec>& specs)
{
  for (const auto& spec : specs)
  {
    enableLogger(spec.name, makeConfig(ConfigKey::consoleOutput, spec.consoleOutput, ConfigKey::stderrOutput,
                                       spec.stderrOutput, ConfigKey::syslogOutput, spec.syslogOutput,
                                       ConfigKey::logLevel, spec.level, ConfigKey::fileSink, spec.fileSink));
  }
}

std::vector<LoggerSpec> parseLoggerSetting(const std::string& settings)
{
  std::vector<LoggerSpec> specs;
  std::size_t begin = 0;
  while (begin <= settings.size())
  {
    const auto end = std::min(settings.find(',', begin), settings.size());
    const auto parts = splitEntry(std::string_view(settings).substr(begin, end - begin));
    begin = end + 1;
    if (!parts)
      continue;

    LoggerSpec spec;
    spec.name = withoutLeadingPlus(parts->nameText);
    spec.consoleOutput = startsWithPlus(parts->nameText) || startsWithPlus(parts->levelSpec) || parts->target == "[1]";
    spec.stderrOutput = parts->target == "[2]";
    spec.syslogOutput = parts->target == "SYSLOG";
    spec.level = parts->level;
    if (parts->target != "SYSLOG" && parts->target != "[1]" && parts->target != "[2]")
      spec.fileSink = parts->target;
    specs.push_back(std::move(spec));
  }
  return specs;
}

std::vector<LoggerSpec> findAndParseLoggerSettings(const std::vector<std::string>& candidates)
{
  for (const auto& candidate : candidates)
  {
    if (!candidate.empty())
      return parseLoggerSetting(candidate);
  }
  return {};
}

LogLevel findLogLevel(const std::vector<std::string>& candidates, LogLevel defaultLevel)
{
  for (const auto& candidate : candidates)
  {
    if (const auto level = stringToLogLevel(candidate))
      return *level;
  }
  return defaultLevel;
}

po::options_description getLoggingOptionsDescription()
{
  po::options_description description("Logging options", 80, 40);
  description.add_options()(kLevelOption, po::value<std::string>(),
                            "Sets the log-level.  Possible values are: debug, info, warn, error, off")(
      kCategoriesOption, po::value<std::string>(), "Configuration of additional logging categories");
  return description;
}

std::string getLogLevelProgramArgument(const po::variables_map& variables)
{
  return programArgument(variables, kLevelOption);
}

std::string getLogLevelProgramArgument(const std::vector<std::string>& arguments)
{
  return programArgument(arguments, kLevelOption);
}

std::string getLogSettingsProgramArgument(const po::variables_map& variables)
{
  return programArgument(variables, kCategoriesOption);
}

std::string getLogSettingsProgramArgument(const std::vector<std::string>& arguments)
{
  return programArgument(arguments, kCategoriesOption);
}

std::string getLogLevelEnvironmentVariable()
{
  return environmentVariable("KRV_LOG_LEVEL");
}

std::string getLogSettingsEnvironmentVariable()
{
  return environmentVariable("KRV_LOG_CATEGORIES");
}

} // namespace vantrel::logging
