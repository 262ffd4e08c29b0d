#pragma once

// A mold captures the values of an object, with everything inside it
// (members, containers and their elements), as bytes independent of any
// document, and pours them back into another object of the same class:
//
//   flip::Mold mold(model);
//   mold.make(clip);          // capture
//   FClip copy;
//   mold.cast(copy);          // same values; identities come when it is bound
//
// One capture per class: the last object of that class made into it. Object
// identities are not captured; references between objects are captured as
// the Refs they hold. A mold can be written to a stream (`cure`) and read
// back from one, tied to the version of its data model.
//
// Bytes read from a stream are checked before anything is made of them:
// unknown classes, malformed captures and leftovers throw std::runtime_error
// and leave the stream, the mold and the destination object as they were.
// Used from one thread at a time.

#include "flip/Class.h"
#include "flip/Object.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/DataModelBase.h"
#include "flip/detail/Fatal.h"

#include <cstdint>
#include <map>
#include <vector>

namespace flip
{

class Mold
{
public:
  // Containers nested deeper than this in a capture are refused.
  static constexpr size_t kMaxDepth = 1024;

  explicit Mold(const DataModelBase& model) : mModel(model) {}
  // Keeps `output` for `cure`.
  Mold(const DataModelBase& model, StreamBinOut& output) : mModel(model), mOutput(&output) {}
  // Reads a mold that `cure` wrote with a data model of the same version.
  Mold(const DataModelBase& model, StreamBinIn& input);
  Mold(Mold&& other);
  // Both molds must share their data model; the stream pointers stay.
  Mold& operator=(Mold&& other);
  Mold(const Mold&) = delete;
  Mold& operator=(const Mold&) = delete;
  virtual ~Mold() = default;

  // Captures `object` under the type id of T's class, replacing an earlier
  // capture of that class. With `skip_containers`, every container reached
  // through its members is captured empty.
  template <class T>
  void make(const T& object, bool skip_containers = false)
  {
    impl_make(Class<T>::use(), object, skip_containers);
  }

  // Pours the capture of T's class into `object`; the capture stays for
  // further casts. Casting a class that was never captured is fatal.
  template <class T>
  void cast(T& object) const
  {
    const ClassBase& cls = Class<T>::use();
    if (!has(cls))
      FLIP_FATAL;
    impl_cast(cls, object);
  }

  // Writes the mold to the output stream given at construction.
  void cure() const;

  bool has(const ClassBase& cls) const { return mCaptures.count(cls.type_id(mModel)) != 0; }
  const std::map<uint32_t, std::vector<uint8_t>>& captures() const { return mCaptures; }

  void impl_make(const ClassBase& cls, const Object& object, bool skip_containers);
  void impl_cast(const ClassBase& cls, Object& object) const;

private:
  const DataModelBase& mModel;
  StreamBinOut* mOutput = nullptr;
  StreamBinIn* mInput = nullptr;
  std::map<uint32_t, std::vector<uint8_t>> mCaptures;
};

} // namespace flip
