#pragma once

// Name, palette colour and annotation of a track, clip, scene or rack chain.
// Whether a colour is required is the owner's rule, given again whenever the
// label is built; it is not stored. Colour ids run from 0 to kNumColors - 1;
// -1 is no colour, allowed only where no colour is required.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Int.h"
#include "flip/Object.h"
#include "vantrel/flip_model/Validation.h"

#include <optional>
#include <string>

namespace vantrel::flip_model
{

class FLabel : public flip::Object, public IValidatable
{
public:
  static constexpr int kNumColors = 26;

  static void declare();

  // A new label: empty texts; colour 0 when one is required, else none.
  explicit FLabel(bool isColorRequired);
  // A label that a document read fills in.
  FLabel(flip::Default& tag, bool isColorRequired);
  // Only for the class declaration: a label is always built by its owner, so
  // this stops the program.
  explicit FLabel(flip::Default& tag);
  FLabel(FLabel&& other);

  std::string name() const { return mName; }
  void setName(const std::string& name) { mName = name; }
  flip::String& nameRef() { return mName; }
  const flip::String& nameRef() const { return mName; }

  std::string annotation() const { return mAnnotation; }
  void setAnnotation(const std::string& annotation) { mAnnotation = annotation; }
  flip::String& annotationRef() { return mAnnotation; }
  const flip::String& annotationRef() const { return mAnnotation; }

  // Empty for no colour; a stored id out of range is given as it is.
  std::optional<int> colorId() const;
  // Model requirements: a colour when one is required; an id in the palette.
  void setColorId(std::optional<int> oColorId);
  flip::Int& colorIdRef() { return mColorId; }
  const flip::Int& colorIdRef() const { return mColorId; }

  void validate() const override;

private:
  flip::String mName;
  flip::Int mColorId;
  flip::String mAnnotation;
  bool mIsColorRequired = false;
};

} // namespace vantrel::flip_model
