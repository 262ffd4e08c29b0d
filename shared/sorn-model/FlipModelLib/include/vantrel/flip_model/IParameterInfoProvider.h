#pragma once

// What a parameter without a definition of its own asks for it: the nearest
// enclosing object that holds parameters and knows their definitions (a
// parameter set, a send, the rack parameters). Document thread only.

namespace vantrel::device_definitions
{
class ParameterInfo;
}

namespace vantrel::flip_model
{

class FParameter;

class IParameterInfoProvider
{
public:
  virtual ~IParameterInfoProvider() = default;

  // The definition of `parameter`, which this provider holds. A provider that
  // cannot answer fails as its owner's rules say (a model requirement or an
  // assertion); null is a failed assertion of the asking parameter.
  virtual const device_definitions::ParameterInfo* getParameterInfo(const FParameter& parameter) const = 0;

  // The same for data from outside (a file, a peer): null when the definition
  // is unknown, never a failure. Validation asks this way. A provider that
  // overrides `getParameterInfo` overrides this too.
  virtual const device_definitions::ParameterInfo* findParameterInfo(const FParameter& parameter) const = 0;
};

} // namespace vantrel::flip_model
