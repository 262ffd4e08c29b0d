#include "flip/Blob.h"
#include "flip/detail/Fatal.h"

#include <utility>

namespace flip
{

String::String(const std::string& text)
{
  if (!text.empty())
    impl_internal_set_taken(make_value(text));
}

String& String::operator=(const String& other)
{
  Blob::operator=(other);
  mValueStale = true;
  return *this;
}

String& String::operator=(String&& other)
{
  Blob::operator=(std::move(other));
  mValueStale = true;
  return *this;
}

String& String::operator=(const std::string& text)
{
  impl_internal_set(make_value(text));
  return *this;
}

const std::string& String::value() const
{
  if (removed())
    impl_fail();
  update_value();
  return mValueText;
}

const std::string& String::before() const
{
  if (added())
    impl_fail();
  update_before();
  return mBeforeText;
}

void String::impl_internal_set(const std::vector<uint8_t>& value)
{
  if (value == bytes())
    return;
  Blob::impl_internal_set(value);
  mValueStale = true;
}

void String::revert()
{
  Blob::revert();
  mValueStale = true;
}

void String::impl_reset()
{
  Blob::impl_reset();
  mValueStale = true;
}

void String::impl_synchronize()
{
  Blob::impl_synchronize();
  mBeforeStale = true;
}

void String::impl_move_assign(Type&& other)
{
  Blob::impl_move_assign(std::move(other));
  mValueStale = true;
}

std::vector<uint8_t> String::make_value(const std::string& text)
{
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::string String::make_str(const std::vector<uint8_t>& value)
{
  return std::string(value.begin(), value.end());
}

void String::update_value() const
{
  if (!mValueStale)
    return;
  mValueStale = false;
  mValueText = make_str(bytes());
}

void String::update_before() const
{
  if (!mBeforeStale)
    return;
  mBeforeStale = false;
  mBeforeText = make_str(before_bytes());
}

void String::impl_fail()
{
  FLIP_FATAL;
}

} // namespace flip
