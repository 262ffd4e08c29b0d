#pragma once

// Helpers of the tests on the song's own data model: the frozen model and a
// song document.

#include "FlipModelLibTestHelpers.h"
#include "flip/Document.h"
#include "flip/DocumentValidator.h"
#include "vantrel/flip_model/DataModel.h"
#include "vantrel/flip_model/FSong.h"
#include "vantrel/flip_model/FTrack.h"

#include <cstdint>

namespace flip_model_test
{

inline const flip::DataModelBase& songModel()
{
  vantrel::flip_model::declareSornModelClasses();
  return flip::DataModel<vantrel::flip_model::FDataModel>::use();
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
