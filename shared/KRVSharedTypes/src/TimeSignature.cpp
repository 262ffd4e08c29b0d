#include "vantrel/app/TimeSignature.h"

#include "vantrel/app/Log.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace vantrel::app
{

namespace
{
constexpr std::array kDenominators{1, 2, 4, 8, 16};

// What is wrong with the numerator, or nothing.
std::optional<QString> numeratorProblem(int numerator)
{
  if (numerator >= 1 && numerator <= TimeSignature::kMaximumNumerator)
    return std::nullopt;
  return QStringLiteral("Invalid numerator: must be between 1 and 99.");
}

std::optional<QString> denominatorProblem(int denominator)
{
  if (std::ranges::count(kDenominators, denominator) > 0)
    return std::nullopt;
  QStringList allowed;
  for (const int value : kDenominators)
    allowed.append(QString::number(value));
  return "Invalid denominator: must be one of [" + allowed.join(", ") + "].";
}

void throwIfProblem(const std::optional<QString>& problem)
{
  if (problem)
    throw std::invalid_argument(problem->toStdString());
}
} // namespace

TimeSignature::TimeSignature(int numerator, int denominator)
{
  auto problem = numeratorProblem(numerator);
  if (!problem)
    problem = denominatorProblem(denominator);
  if (problem)
  {
    Log::error(*problem, LogType::generic);
    return;
  }
  mNumerator = numerator;
  mDenominator = denominator;
}

void TimeSignature::setNumerator(int numerator)
{
  throwIfProblem(numeratorProblem(numerator));
  mNumerator = numerator;
}

void TimeSignature::setDenominator(int denominator)
{
  throwIfProblem(denominatorProblem(denominator));
  mDenominator = denominator;
}

double TimeSignature::numberOfBeatsPerBar() const
{
  return double(mNumerator) * 4.0 / double(mDenominator);
}

} // namespace vantrel::app
