#pragma once

// Ready-made records of parameters that many owners share: volumes on a fader
// curve, switches, pan positions and the tempo. Every record is saved with the
// song. Each maker keeps one process-wide converter pair (per curve for
// volumes), made on first call from any thread, so records of one maker with
// equal fields compare equal.

#include "vantrel/device_definitions/ParameterInfo.h"
#include "vantrel/dsp/legacy/VolumeCurve.h"

namespace vantrel::device_definitions
{

// Range: the curve's dB range; smoothing 0.004 s. Made for curves 0, 1 and 3.
template <dsp::legacy::VolumeCurveId Id>
ParameterInfo volumeCurveParameter(std::string id, flip_model::NameWithAbbreviation name,
                                   CanBeAutomated canBeAutomated, double defaultDb);

extern template ParameterInfo volumeCurveParameter<dsp::legacy::VolumeCurveId::Curve0>(
    std::string, flip_model::NameWithAbbreviation, CanBeAutomated, double);
extern template ParameterInfo volumeCurveParameter<dsp::legacy::VolumeCurveId::Curve1>(
    std::string, flip_model::NameWithAbbreviation, CanBeAutomated, double);
extern template ParameterInfo volumeCurveParameter<dsp::legacy::VolumeCurveId::Curve3>(
    std::string, flip_model::NameWithAbbreviation, CanBeAutomated, double);

// "off" and "on".
ParameterInfo boolParameter(std::string id, flip_model::NameWithAbbreviation name, CanBeAutomated canBeAutomated,
                            bool defaultValue);

// -50 (50L) to 50 (50R); smoothing 0.004 s.
ParameterInfo panParameter(std::string id, flip_model::NameWithAbbreviation name, CanBeAutomated canBeAutomated,
                           double defaultValue);

// 20 to 999 BPM, default 120.
ParameterInfo tempoParameter(std::string id, flip_model::NameWithAbbreviation name, CanBeAutomated canBeAutomated);

} // namespace vantrel::device_definitions
