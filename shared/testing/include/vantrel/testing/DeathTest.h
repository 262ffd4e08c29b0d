#pragma once

// Death tests of failed assertions. Without the engine log the report goes to
// standard error; a program that links the log gets it as a log line, which by
// default goes to standard output. The child of these death tests first sends
// its standard output to standard error, so the report is matched whichever of
// the two it went to. A log line starts with a time stamp and a level: a regular
// expression that anchors the report with "^" does not match it.

#include <gtest/gtest.h>

namespace vantrel::testing
{

// Writes out what standard output holds, then sends it to standard error for
// the rest of the process.
void sendStandardOutputToStandardError();

} // namespace vantrel::testing

#define VANTREL_EXPECT_ASSERTION_DEATH(statement, regex)                                                               \
  EXPECT_DEATH(                                                                                                        \
      {                                                                                                                \
        ::vantrel::testing::sendStandardOutputToStandardError();                                                       \
        statement;                                                                                                     \
      },                                                                                                               \
      regex)

#define VANTREL_ASSERT_ASSERTION_DEATH(statement, regex)                                                               \
  ASSERT_DEATH(                                                                                                        \
      {                                                                                                                \
        ::vantrel::testing::sendStandardOutputToStandardError();                                                       \
        statement;                                                                                                     \
      },                                                                                                               \
      regex)
