#pragma once

// Byte values, class "flip.Blob": a sequence of bytes, and a text kept as its
// bytes. Both keep a current and a previous state with the set rule and change
// accounting of the scalars; `changed()` is cached until the bytes change, and
// a string decodes its text at most once per change.

#include "flip/BasicType.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace flip
{

class Blob : public BasicType
{
public:
  Blob() = default;
  explicit Blob(const std::vector<uint8_t>& value);
  Blob(const Blob& other);
  Blob(Blob&& other);
  Blob& operator=(const Blob& other);
  Blob& operator=(Blob&& other);
  Blob& operator=(const std::vector<uint8_t>& value);
  Blob& operator=(std::vector<uint8_t>&& value);

  const std::vector<uint8_t>& value() const;
  operator const std::vector<uint8_t>&() const { return value(); }
  const std::vector<uint8_t>& before() const;
  bool empty() const { return value().empty(); }
  size_t size() const { return value().size(); }
  bool operator==(const std::vector<uint8_t>& value) const { return this->value() == value; }

  const ClassBase& get_class() const override;
  bool changed() const override;
  void revert() override;
  void assign(const Type& other) override;
  void impl_set_class(const ClassBase&) override {}
  void impl_make(Transaction& tx, ImplUndoRedoMode mode, TxPostProcessInfo& info) const override;
  bool impl_is_pristine() const override { return mValue.empty() && mBefore.empty(); }
  bool impl_is_reset() const override { return mValue.empty(); }
  void impl_reset() override;
  void impl_synchronize() override;
  void impl_move_assign(Type&& other) override;
  void impl_read(const BackEndIR::Type& node) override;
  void impl_check_read(const BackEndIR::Type& node) const override;

  // Stores the bytes with the change accounting, as an executed opcode sets
  // them; callers compare with the current bytes first.
  virtual void impl_internal_set(const std::vector<uint8_t>& value);
  // The same, taking the bytes over; never overridden, so it has a name of
  // its own and an rvalue cannot slip past the derived caches.
  void impl_internal_set_taken(std::vector<uint8_t>&& value);

  [[noreturn]] static void impl_fail();

protected:
  // The bytes without the presence checks, for the derived caches.
  const std::vector<uint8_t>& bytes() const { return mValue; }
  const std::vector<uint8_t>& before_bytes() const { return mBefore; }

private:
  // The check and comparison every copying change of the bytes makes.
  void set(const std::vector<uint8_t>& value);

  std::vector<uint8_t> mValue;
  std::vector<uint8_t> mBefore;
  mutable bool mChangedStale = true;
  mutable bool mChanged = false;
};

// A text held as its bytes, without terminator and without imposed encoding.
class String : public Blob
{
public:
  String() = default;
  String(const std::string& text);
  String(const char* text) : String(std::string(text)) {}
  String(const String& other) : Blob(other) {}
  String(String&& other) : Blob(std::move(other)) {}
  String& operator=(const String& other);
  String& operator=(String&& other);
  // Text assignment makes no `can_change` check, so the text of an object
  // being removed can still be set.
  String& operator=(const std::string& text);
  String& operator=(const char* text) { return *this = std::string(text); }

  const std::string& value() const;
  operator const std::string&() const { return value(); }
  const std::string& before() const;
  bool operator==(const std::string& text) const { return value() == text; }
  bool operator==(const char* text) const { return value() == text; }

  void impl_internal_set(const std::vector<uint8_t>& value) override;
  void revert() override;
  void impl_reset() override;
  void impl_synchronize() override;
  void impl_move_assign(Type&& other) override;

  static std::vector<uint8_t> make_value(const std::string& text);
  static std::string make_str(const std::vector<uint8_t>& value);

  [[noreturn]] static void impl_fail();

private:
  void update_value() const;
  void update_before() const;

  mutable bool mValueStale = true;
  mutable std::string mValueText;
  mutable bool mBeforeStale = true;
  mutable std::string mBeforeText;
};

} // namespace flip
