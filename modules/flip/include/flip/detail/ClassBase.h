#pragma once

// Run-time description of one declared native type: its name, its base class,
// its ordered members (inherited ones first) and the number of Refs one bound
// instance takes. One instance per type for the whole process; read-only once
// a data model has post-processed it.

#include "flip/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace flip
{

class DataModelBase;
class DocumentBase;
class Type;

// Accessor from an object, seen as a document value, to one of its members.
class Representative
{
public:
  using Proc = Type& (*)(Type& object, size_t index);

  Representative(Proc proc, size_t index) : mProc(proc), mIndex(index) {}

  Type& from(Type& object) const { return mProc(object, mIndex); }
  const Type& from(const Type& object) const { return mProc(const_cast<Type&>(object), mIndex); }
  const Type& cfrom(const Type& object) const { return from(object); }

  // Views `object` as the declaring class T and answers its member (element
  // `index` of it for a fixed-size array member).
  template <class U, class T, auto Member>
  static Type& proc(Type& object, size_t index)
  {
    auto& member = static_cast<T&>(object).*Member;
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(member)>>)
    {
      return member[index];
    }
    else
    {
      (void)index;
      return member;
    }
  }

private:
  Proc mProc;
  size_t mIndex;
};

class ClassBase
{
public:
  struct Member
  {
    const ClassBase* type;
    std::string name;
    Representative representative;
  };

  // The most Refs one instance may take: the block a new object receives.
  static constexpr uint64_t kMaxSize = 1024;

  ClassBase() = default;
  ClassBase(const ClassBase&) = delete;
  ClassBase& operator=(const ClassBase&) = delete;
  virtual ~ClassBase() = default;

  virtual bool abstract() const = 0;
  // A new value of the class bound into `document` under `ref`; the caller
  // gives it back through `impl_release`.
  virtual Type* impl_create(DocumentBase& document, Ref ref) const = 0;
  virtual void impl_release(Type* value, DocumentBase& document) const = 0;
  virtual Type* impl_ctor() const = 0;
  virtual Type* impl_copy_ctor(const Type& other) const = 0;

  const char* name() const { return mName; }
  const std::vector<Member>& members() const { return mMembers; }
  uint64_t sizeof_() const { return mSize; }
  const ClassBase* base() const { return mBase; }

  uint32_t type_id(const DataModelBase& model) const;
  bool inherit_from(const ClassBase& base) const;
  static bool is_name_valid(const std::string& name);

  void impl_add_member(Member&& member) { mMembers.push_back(std::move(member)); }
  void impl_post_process_sizeof();
  void impl_check_members() const;

protected:
  const char* mName = nullptr;
  const ClassBase* mBase = nullptr;
  uint64_t mSize = 1;
  std::vector<Member> mMembers;
};

} // namespace flip
