#pragma once

// A small declared model for the document-session tests: a Studio root with a
// tempo, a main knob, an array of racks (each with an array and a collection
// of knobs), a map of named knobs, an optional master rack and a transient
// message. Every class validates itself: each validation is logged, a knob
// refuses a value in the forbidden set, and a rack named "broken" meets a
// model requirement inside its validation.

#include "flip/Array.h"
#include "flip/BackEndIR.h"
#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Collection.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "flip/Float.h"
#include "flip/Map.h"
#include "flip/Object.h"
#include "flip/Optional.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/Validation.h"

#include <set>
#include <string>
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
