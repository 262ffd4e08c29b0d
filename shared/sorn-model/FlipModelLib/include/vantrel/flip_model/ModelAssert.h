#pragma once

// Internal invariants of the song model's document code. A failure reaches the
// failed-assertion handler with the expression and the source path without
// its extension (as the document framework names its own files), then the
// process aborts.

#include "flip/detail/Fatal.h"

#define VANTREL_MODEL_ASSERT(condition)                                                                                \
  do                                                                                                                   \
  {                                                                                                                    \
    if (!(condition)) [[unlikely]]                                                                                     \
      ::flip::detail::fatal(#condition, __FILE__, __LINE__);                                                           \
  } while (false)

// The same, reporting `text` as the expression.
#define VANTREL_MODEL_ASSERT_TEXT(condition, text)                                                                     \
  do                                                                                                                   \
  {                                                                                                                    \
    if (!(condition)) [[unlikely]]                                                                                     \
      ::flip::detail::fatal((text), __FILE__, __LINE__);                                                               \
  } while (false)

// Code that must never be reached.
#define VANTREL_MODEL_ASSERT_FALSE() ::flip::detail::fatal("false", __FILE__, __LINE__)
