#pragma once

// A small declared model for the document-session tests: a Studio root with a
// tempo, a main knob, an array of racks (each with an array and a collection
// of knobs), a map of named knobs, an optional master rack and a transient
// message. Every class validates itself: each validation is logged, a knob
// refuses a value in the forbidden set, and a rack named "broken" meets a
// model requirement inside its validation.
//
// A second model of the song's shapes: a Stage root with tracks and rack
// chains; each track and chain has a mixer device, and a device keeps its
// typed parts in a components collection (sends, mixer parameters with a solo
// parameter). `StageDocument` is a plain document over it.

#include "flip/Array.h"
#include "flip/BackEndIR.h"
#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Collection.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "flip/Enum.h"
#include "flip/EnumClass.h"
#include "flip/Float.h"
#include "flip/Int.h"
#include "flip/Map.h"
#include "flip/Object.h"
#include "flip/ObjectRef.h"
#include "flip/Optional.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/ComponentLookup.h"
#include "vantrel/flip_model/FBreakpoint.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/ScopedFlipObserver.h"
#include "vantrel/flip_model/Validation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace flip_model_test
{

// What the validations of the test model read and write; tests reset it.
struct ValidationRules
{
  std::set<double> forbiddenValues;
  std::vector<const flip::Object*> log;
};

inline ValidationRules& rules()
{
  static ValidationRules instance;
  return instance;
}

class Knob : public flip::Object, public vantrel::flip_model::IValidatable
{
public:
  Knob() = default;
  explicit Knob(double value) { mValue = value; }

  void validate() const override
  {
    rules().log.push_back(this);
    const double value = mValue;
    VANTREL_VALIDATE(rules().forbiddenValues.count(value) == 0);
  }

  flip::Float mValue;
};

class Rack : public flip::Object, public vantrel::flip_model::IValidatable
{
public:
  Rack() = default;
  explicit Rack(const std::string& name) { mName = name; }

  void validate() const override
  {
    rules().log.push_back(this);
    VANTREL_MODEL_REQUIRE(mName.value() != "broken");
  }

  flip::String mName;
  flip::Array<Knob> mKnobs;
  flip::Collection<Knob> mSpares;
};

class Studio : public flip::Object, public vantrel::flip_model::IValidatable
{
public:
  void validate() const override { rules().log.push_back(this); }

  flip::Float mTempo;
  Knob mMain;
  flip::Array<Rack> mRacks;
  flip::Map<Knob> mNamed;
  flip::Optional<Rack> mMaster;
  vantrel::flip_model::FMessage<int> mPing;
};

struct StudioModel
{
};

inline const flip::DataModelBase& studioModel()
{
  using Model = flip::DataModel<StudioModel>;
  if (!Model::has<Studio>())
  {
    Model::version("studio.rev.1");
    flip::Class<Knob>::declare().name("test.Knob").member<flip::Float, &Knob::mValue>("mValue");
    Model::add<Knob>();
    flip::Class<Rack>::declare()
        .name("test.Rack")
        .member<flip::String, &Rack::mName>("mName")
        .member<flip::Array<Knob>, &Rack::mKnobs>("mKnobs")
        .member<flip::Collection<Knob>, &Rack::mSpares>("mSpares");
    Model::add<Rack>();
    flip::Class<Studio>::declare()
        .name("test.Studio")
        .member<flip::Float, &Studio::mTempo>("mTempo")
        .member<Knob, &Studio::mMain>("mMain")
        .member<flip::Array<Rack>, &Studio::mRacks>("mRacks")
        .member<flip::Map<Knob>, &Studio::mNamed>("mNamed")
        .member<flip::Optional<Rack>, &Studio::mMaster>("mMaster")
        .member<vantrel::flip_model::FMessage<int>, &Studio::mPing>("mPing");
    Model::add<Studio>();
  }
  return Model::use();
}

// A member reached through the class description, as the framework reaches it.
template <class T>
T& memberNamed(flip::Object& object, const std::string& name)
{
  for (const auto& member : object.get_class().members())
    if (member.name == name)
      return dynamic_cast<T&>(member.representative.from(object));
  throw std::logic_error("no member " + name);
}

// Records failed model requirements instead of stopping, while it lives.
class RecordingRequireHook
{
public:
  RecordingRequireHook()
  {
    mPrevious = vantrel::flip_model::setModelRequireFailedFunc(
        [this](const std::string& expression, const std::optional<std::string>& details, const char*, int)
        {
          failures.push_back(expression);
          if (details)
            failures.push_back(*details);
        });
  }
  ~RecordingRequireHook() { vantrel::flip_model::setModelRequireFailedFunc(mPrevious); }

  std::vector<std::string> failures;

private:
  vantrel::flip_model::ModelRequireFailedFunc mPrevious;
};

// The broken rule of a validation, without its place; empty when it passes.
inline std::string validationError(const vantrel::flip_model::IValidatable& value)
{
  try
  {
    value.validate();
  }
  catch (const vantrel::flip_model::ValidationException& e)
  {
    const std::string text = e.what();
    return text.substr(0, text.find(" in: "));
  }
  return "";
}

// The first model requirement that `action` breaks, or "" when it breaks
// none; the action stops at that requirement, as a song load does.
template <class Action>
std::string failedRequirement(Action&& action)
{
  struct Failed
  {
    std::string expression;
  };
  const auto previous = vantrel::flip_model::setModelRequireFailedFunc(
      [](const std::string& expression, const std::optional<std::string>&, const char*, int)
      { throw Failed{expression}; });
  std::string result;
  try
  {
    std::forward<Action>(action)();
  }
  catch (const Failed& failed)
  {
    result = failed.expression;
  }
  catch (...)
  {
    vantrel::flip_model::setModelRequireFailedFunc(previous);
    throw;
  }
  vantrel::flip_model::setModelRequireFailedFunc(previous);
  return result;
}

// The payloads sent on a message member since its last commit, in order.
template <class Message>
std::vector<std::vector<uint8_t>> sentPayloads(const Message& message)
{
  std::vector<std::vector<uint8_t>> sent;
  for (const auto& entry : message.impl_entries())
    sent.push_back(entry.data);
  return sent;
}

// The present elements of an array, in order.
template <class T>
std::vector<T*> presentElements(flip::Array<T>& array)
{
  std::vector<T*> elements;
  for (auto it = array.begin(); it != array.end(); ++it)
    if (!it.removed())
      elements.push_back(&*it);
  return elements;
}

// The tree form of the whole document, for comparing states.
inline flip::BackEndIR treeOf(const flip::DocumentBase& document)
{
  return document.write();
}

} // namespace flip_model_test

namespace stage
{

enum class TrackType
{
  kMasterTrack,
  kPlayerTrack,
  kReturnTrack,
};

enum class RackChainType
{
  kAudioRackChain,
  kDrumRackChain,
  kDrumRackReturnChain,
};

class Component : public flip::Object
{
};

// Every parameter that observed itself, in the order of the calls; tests clear it.
inline std::vector<const flip::Object*>& selfObserved()
{
  static std::vector<const flip::Object*> log;
  return log;
}

class Parameter : public flip::Object, public vantrel::flip_model::ISelfObserver
{
public:
  double manualValue() const { return mValue; }
  void observe() override { selfObserved().push_back(this); }

  flip::Float mValue;
};

class Send : public flip::Object
{
public:
  Parameter mAmount;
};

class Sends : public Component
{
public:
  flip::Array<Send>& sends() { return mSends; }
  const flip::Array<Send>& sends() const { return mSends; }

  flip::Array<Send> mSends;
};

class ParametersBase : public Component
{
};

class MixerParameters : public ParametersBase
{
public:
  Parameter& solo() { return mSolo; }
  const Parameter& solo() const { return mSolo; }

  Parameter mSolo;
  Parameter mVolume;
};

class Device : public flip::Object
{
public:
  template <class T>
  auto findComponent()
  {
    return vantrel::flip_model::findComponent<T>(mComponents);
  }
  template <class T>
  auto findComponent() const
  {
    return vantrel::flip_model::findComponent<T>(mComponents);
  }
  template <class T>
  T& component()
  {
    return vantrel::flip_model::component<T>(mComponents);
  }
  template <class T>
  const T& component() const
  {
    return vantrel::flip_model::component<T>(mComponents);
  }

  flip::String mName;
  flip::Collection<Component> mComponents;
};

class Track : public flip::Object
{
public:
  TrackType trackType() const { return mType; }
  Device& trackMixerDevice() { return mMixer; }
  const Device& trackMixerDevice() const { return mMixer; }

  flip::Enum<TrackType> mType;
  Device mMixer;
};

class RackChain : public flip::Object
{
public:
  RackChainType type() const { return mType; }
  Device& mixerDevice() { return mMixer; }
  const Device& mixerDevice() const { return mMixer; }

  flip::Enum<RackChainType> mType;
  Device mMixer;
};

class Stage : public flip::Object
{
public:
  flip::Int mTempo;
  flip::Array<Track> mTracks;
  flip::Array<RackChain> mChains;
  flip::ObjectRef<Track> mFocus;
  flip::Map<Parameter> mMacros;
  flip::Vector<vantrel::flip_model::FBreakpoint> mCurve;
};

struct StageModel
{
};

inline const flip::DataModelBase& stageModel()
{
  using Model = flip::DataModel<StageModel>;
  if (!Model::has<Stage>())
  {
    Model::version("stage.rev.1");
    flip::EnumClass<TrackType>::declare()
        .name("stage.TrackType")
        .enumerator<TrackType::kMasterTrack>("masterTrack")
        .enumerator<TrackType::kPlayerTrack>("playerTrack")
        .enumerator<TrackType::kReturnTrack>("returnTrack");
    flip::EnumClass<RackChainType>::declare()
        .name("stage.RackChainType")
        .enumerator<RackChainType::kAudioRackChain>("audioRackChain")
        .enumerator<RackChainType::kDrumRackChain>("drumRackChain")
        .enumerator<RackChainType::kDrumRackReturnChain>("drumRackReturnChain");
    Model::add<TrackType>();
    Model::add<RackChainType>();
    flip::Class<Component>::declare().name("stage.Component");
    flip::Class<Parameter>::declare().name("stage.Parameter").member<flip::Float, &Parameter::mValue>("mValue");
    flip::Class<Send>::declare().name("stage.Send").member<Parameter, &Send::mAmount>("mAmount");
    flip::Class<Sends>::declare()
        .name("stage.Sends")
        .inherit<Component>()
        .member<flip::Array<Send>, &Sends::mSends>("mSends");
    flip::Class<ParametersBase>::declare().name("stage.ParametersBase").inherit<Component>();
    flip::Class<MixerParameters>::declare()
        .name("stage.MixerParameters")
        .inherit<ParametersBase>()
        .member<Parameter, &MixerParameters::mSolo>("mSolo")
        .member<Parameter, &MixerParameters::mVolume>("mVolume");
    flip::Class<Device>::declare()
        .name("stage.Device")
        .member<flip::String, &Device::mName>("mName")
        .member<flip::Collection<Component>, &Device::mComponents>("mComponents");
    flip::Class<Track>::declare()
        .name("stage.Track")
        .member<flip::Enum<TrackType>, &Track::mType>("mType")
        .member<Device, &Track::mMixer>("mMixer");
    flip::Class<RackChain>::declare()
        .name("stage.RackChain")
        .member<flip::Enum<RackChainType>, &RackChain::mType>("mType")
        .member<Device, &RackChain::mMixer>("mMixer");
    flip::Class<Stage>::declare()
        .name("stage.Stage")
        .member<flip::Int, &Stage::mTempo>("mTempo")
        .member<flip::Array<Track>, &Stage::mTracks>("mTracks")
        .member<flip::Array<RackChain>, &Stage::mChains>("mChains")
        .member<flip::ObjectRef<Track>, &Stage::mFocus>("mFocus")
        .member<flip::Map<Parameter>, &Stage::mMacros>("mMacros")
        .member<flip::Vector<vantrel::flip_model::FBreakpoint>, &Stage::mCurve>("mCurve");
    Model::add<Component>();
    Model::add<Parameter>();
    Model::add<Send>();
    Model::add<Sends>();
    Model::add<ParametersBase>();
    Model::add<MixerParameters>();
    Model::add<Device>();
    Model::add<Track>();
    Model::add<RackChain>();
    Model::add<Stage>();
  }
  return Model::use();
}

// A track with a mixer device that has sends (`sendCount` of them) and mixer
// parameters with the solo parameter at `solo`.
inline Track& addTrack(Stage& stage, TrackType type, double solo = 0.0, int sendCount = 0)
{
  Track& track = *stage.mTracks.emplace(stage.mTracks.end());
  track.mType = type;
  auto& parameters = dynamic_cast<MixerParameters&>(*track.mMixer.mComponents.emplace<MixerParameters>());
  parameters.mSolo.mValue = solo;
  auto& sends = dynamic_cast<Sends&>(*track.mMixer.mComponents.emplace<Sends>());
  for (int i = 0; i < sendCount; ++i)
    sends.mSends.emplace(sends.mSends.end());
  return track;
}

// Installs a model-requirement hook that records the call and throws.
class ThrowingRequireHook
{
public:
  struct Call
  {
    std::string expression;
    std::optional<std::string> details;
    std::string file;
  };

  ThrowingRequireHook()
      : mPrevious(vantrel::flip_model::setModelRequireFailedFunc(
          [this](const std::string& expression, const std::optional<std::string>& details, const char* file, int)
          {
            calls.push_back({expression, details, file});
            throw std::runtime_error("requirement: " + expression);
          }))
  {
  }
  ~ThrowingRequireHook() { vantrel::flip_model::setModelRequireFailedFunc(mPrevious); }

  std::vector<Call> calls;

private:
  vantrel::flip_model::ModelRequireFailedFunc mPrevious;
};

// A document over the stage model; plain, with no observer.
class StageDocument
{
public:
  StageDocument() : mDocument(stageModel(), 1, 1, 1) {}

  flip::Document& document() { return mDocument; }
  Stage& stage() { return mDocument.root<Stage>(); }
  void commit() { mDocument.commit(); }

private:
  flip::Document mDocument;
};

} // namespace stage
