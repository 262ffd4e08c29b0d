#pragma once

// Validators decide whether a document, as it now stands, is acceptable for
// changes made by a user. A commit or a validating execution that the
// validator refuses is undone.

#include <cstdint>
#include <typeinfo>

namespace flip
{

class Object;

class DocumentValidatorBase
{
public:
  virtual ~DocumentValidatorBase() = default;
  // False rejects the change.
  virtual bool notify_validate(uint64_t user, Object& root) = 0;
};

// Accepts everything.
class DocumentValidatorVoid : public DocumentValidatorBase
{
public:
  bool notify_validate(uint64_t, Object&) override { return true; }
};

// Checks the root as a T: `validate` throws to reject.
template <class T>
class DocumentValidator : public DocumentValidatorBase
{
public:
  bool notify_validate(uint64_t user, Object& root) override
  {
    mUser = user;
    try
    {
      validate(dynamic_cast<T&>(root));
      return true;
    }
    catch (...)
    {
      return false;
    }
  }

  // The user whose change is being validated.
  uint64_t user() const { return mUser; }

protected:
  virtual void validate(T& root) = 0;

private:
  uint64_t mUser = 0;
};

} // namespace flip
