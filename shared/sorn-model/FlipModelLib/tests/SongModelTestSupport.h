#pragma once

// Helpers of the tests on the song's own data model: the frozen model, a song
// document, members reached by name, a recording requirement hook and the
// text of the first broken invariant.

#include "flip/Document.h"
#include "flip/DocumentValidator.h"
#include "vantrel/flip_model/DataModel.h"
#include "vantrel/flip_model/FSong.h"
#include "vantrel/flip_model/FTrack.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/Validation.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace flip_model_test
{

inline const flip::DataModelBase& songModel()
{
  vantrel::flip_model::declareSornModelClasses();
  return flip::DataModel<vantrel::flip_model::FDataModel>::use();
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
  RecordingRequireHook(const RecordingRequireHook&) = delete;
  RecordingRequireHook& operator=(const RecordingRequireHook&) = delete;

  std::vector<std::string> failures;

private:
  vantrel::flip_model::ModelRequireFailedFunc mPrevious;
};

// The broken invariant's text without its place, or "" when none is broken.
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

// A song document, plain or validating.
struct SongDocument
{
  SongDocument() : document(songModel(), 1, 1, 1), song(document.root<vantrel::flip_model::FSong>()) {}
  SongDocument(flip::DocumentValidatorBase& validator, uint64_t user)
      : document(songModel(), validator, user, 1, 1), song(document.root<vantrel::flip_model::FSong>())
  {
  }

  vantrel::flip_model::FTrack& masterTrack() { return memberNamed<vantrel::flip_model::FTrack>(song, "mMasterTrack"); }

  flip::Document document;
  vantrel::flip_model::FSong& song;
};

} // namespace flip_model_test
