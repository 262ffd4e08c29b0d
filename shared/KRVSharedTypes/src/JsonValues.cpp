#include "vantrel/app/JsonValues.h"

namespace vantrel::app
{

DecodingError::DecodingError(Kind kind, const QString& description)
    : std::runtime_error(description.toStdString()), mKind(kind)
{
}

} // namespace vantrel::app
