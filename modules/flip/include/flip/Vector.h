#pragma once

// A list of plain records kept as a byte value (class "flip.Blob"): the
// records one after the other in their stream form (the one of message
// arguments, detail/MessagePayload.h), with no count. The decoded list of the current
// and of the previous bytes is rebuilt at most once per change.

#include "flip/Blob.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/Fatal.h"
#include "flip/detail/MessagePayload.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace flip
{

template <class T>
class Vector : public Blob
{
public:
  using value_type = std::vector<T>;
  using const_iterator = typename std::vector<T>::const_iterator;

  Vector() = default;
  Vector(const std::vector<T>& value)
  {
    if (!value.empty())
    {
      std::vector<uint8_t> bytes = make_bytes(value.begin(), value.end());
      if (bytes != this->bytes())
        impl_internal_set_taken(std::move(bytes));
      mValueStale = true;
    }
  }
  Vector(const Vector& other) : Blob(other) {}
  Vector(Vector&& other) : Blob(std::move(other)) {}

  Vector& operator=(const Vector& other)
  {
    Blob::operator=(other);
    mValueStale = true;
    return *this;
  }

  Vector& operator=(Vector&& other)
  {
    Blob::operator=(std::move(other));
    mValueStale = true;
    return *this;
  }

  // Makes no `can_change` check, as text assignment of a string.
  Vector& operator=(const std::vector<T>& value)
  {
    impl_internal_set(make_bytes(value.begin(), value.end()));
    return *this;
  }

  const std::vector<T>& value() const
  {
    if (removed())
      FLIP_FATAL;
    if (mValueStale)
    {
      mValueList = make_vector(bytes());
      mValueStale = false;
    }
    return mValueList;
  }

  operator const std::vector<T>&() const { return value(); }

  const std::vector<T>& before() const
  {
    if (added())
      FLIP_FATAL;
    if (mBeforeStale)
    {
      mBeforeList = make_vector(before_bytes());
      mBeforeStale = false;
    }
    return mBeforeList;
  }

  // Replaces the records from `first` to `last` (positions in `value()`) with
  // those from `source_first` to `source_last`, encoding the list once.
  template <class It>
  void replace(const_iterator first, const_iterator last, It source_first, It source_last)
  {
    const std::vector<T>& current = value();
    const auto begin = static_cast<size_t>(std::distance(current.begin(), first));
    const auto end = static_cast<size_t>(std::distance(current.begin(), last));
    mValueList.erase(mValueList.begin() + begin, mValueList.begin() + end);
    mValueList.insert(mValueList.begin() + begin, source_first, source_last);
    std::vector<uint8_t> bytes = make_bytes(mValueList.begin(), mValueList.end());
    if (bytes != this->bytes())
      impl_internal_set_taken(std::move(bytes));
  }

  void impl_internal_set(const std::vector<uint8_t>& value) override
  {
    if (value == bytes())
      return;
    Blob::impl_internal_set(value);
    mValueStale = true;
  }

  void revert() override
  {
    Blob::revert();
    mValueStale = true;
  }

  void impl_reset() override
  {
    Blob::impl_reset();
    mValueStale = true;
  }

  void impl_synchronize() override
  {
    Blob::impl_synchronize();
    mBeforeStale = true;
  }

  void impl_move_assign(Type&& other) override
  {
    Blob::impl_move_assign(std::move(other));
    mValueStale = true;
  }

  // Bytes that do not decode into whole records throw the stream's exception.
  static std::vector<T> make_vector(const std::vector<uint8_t>& bytes)
  {
    std::vector<T> records;
    StreamBinIn stream(bytes);
    while (!stream.is_eos())
    {
      const size_t position = stream.tell();
      T record{};
      detail::read_stream_form(stream, record);
      // A record that reads nothing would never reach the end of the bytes.
      if (stream.tell() == position)
        detail::refuse("static std::vector<T> flip::Vector<T>::make_vector(const std::vector<uint8_t> &)");
      records.push_back(std::move(record));
    }
    return records;
  }

private:
  template <class It>
  static std::vector<uint8_t> make_bytes(It first, It last)
  {
    std::vector<uint8_t> bytes;
    StreamBinOut stream(bytes);
    for (; first != last; ++first)
      detail::write_stream_form(stream, *first);
    return bytes;
  }

  mutable bool mValueStale = true;
  mutable std::vector<T> mValueList;
  mutable bool mBeforeStale = true;
  mutable std::vector<T> mBeforeList;
};

} // namespace flip
