#include "flip/detail/DataModelBase.h"

#include "detail/BuiltIns.h"
#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/detail/EnumClassBase.h"
#include "flip/detail/Fatal.h"

#include <algorithm>
#include <cstring>

namespace flip
{

bool DataModelBase::has_class(const std::string& name) const
{
  return mClassesByName.count(name) != 0;
}

const ClassBase& DataModelBase::get_class(const std::string& name) const
{
  const auto it = mClassesByName.find(name);
  FLIP_CHECK(it != mClassesByName.end());
  return *it->second;
}

bool DataModelBase::has_class(unsigned int type_id) const
{
  return mClassesByTypeId.count(type_id) != 0;
}

const ClassBase& DataModelBase::get_class(unsigned int type_id) const
{
  const auto it = mClassesByTypeId.find(type_id);
  FLIP_CHECK(it != mClassesByTypeId.end());
  return *it->second;
}

const ClassBase& DataModelBase::get_root_class() const
{
  FLIP_CHECK(mRootClass != nullptr);
  return *mRootClass;
}

bool DataModelBase::has_enum(const std::string& name) const
{
  return mEnumsByName.count(name) != 0;
}

const EnumClassBase& DataModelBase::get_enum(const std::string& name) const
{
  const auto it = mEnumsByName.find(name);
  FLIP_CHECK(it != mEnumsByName.end());
  return *it->second;
}

const std::string& DataModelBase::version() const
{
  FLIP_CHECK(!mVersion.empty());
  return mVersion;
}

uint32_t DataModelBase::impl_get_type_id(const ClassBase& cls) const
{
  const auto it = mTypeIdsByClass.find(&cls);
  FLIP_CHECK(it != mTypeIdsByClass.end());
  return it->second;
}

void DataModelBase::impl_add_class(const ClassBase& cls)
{
  FLIP_CHECK(!mPostProcessed);
  mClasses.push_back(&cls);
  mRootClass = &cls;
}

bool DataModelBase::impl_has_class(const ClassBase& cls) const
{
  return std::find(mClasses.begin(), mClasses.end(), &cls) != mClasses.end();
}

void DataModelBase::impl_add_enum(const EnumClassBase& enum_class)
{
  FLIP_CHECK(!mPostProcessed);
  mEnums.push_back(&enum_class);
}

bool DataModelBase::impl_has_enum(const EnumClassBase& enum_class) const
{
  return std::find(mEnums.begin(), mEnums.end(), &enum_class) != mEnums.end();
}

void DataModelBase::impl_set_version(const std::string& version)
{
  FLIP_CHECK(mVersion.empty());
  FLIP_CHECK(is_name_valid(version));
  mVersion = version;
}

bool DataModelBase::is_name_valid(const std::string& name)
{
  return ClassBase::is_name_valid(name);
}

void DataModelBase::impl_set_root(const ClassBase& cls)
{
  FLIP_CHECK(!mPostProcessed);
  mRootClass = &cls;
}

void DataModelBase::enter_class(const ClassBase& cls, uint32_t type_id)
{
  FLIP_CHECK(mClassesByName.emplace(cls.name(), &cls).second);
  mClassesByTypeId.emplace(type_id, &cls);
  mTypeIdsByClass.emplace(&cls, type_id);
}

void DataModelBase::impl_post_process()
{
  if (mPostProcessed)
    return;
  mPostProcessed = true;

  BasicType::declare();
  const auto& builtIns = detail::built_in_classes();
  for (size_t type_id = 0; type_id < builtIns.size(); ++type_id)
    enter_class(*builtIns[type_id], static_cast<uint32_t>(type_id));
  // Strings are stored as blobs: same id, no name of their own.
  mTypeIdsByClass.emplace(&Class<String>::use(), detail::kBlobTypeId);

  for (const ClassBase* cls : mClasses)
  {
    const_cast<ClassBase*>(cls)->impl_post_process_sizeof();
    cls->impl_check_members();
  }

  // Unsigned byte order, a prefix first; stable so equal names keep their
  // order until numbering refuses the repeat.
  std::stable_sort(mClasses.begin(), mClasses.end(),
                   [](const ClassBase* a, const ClassBase* b)
                   {
                     FLIP_CHECK(a->name() != nullptr && b->name() != nullptr);
                     return std::strcmp(a->name(), b->name()) < 0;
                   });
  for (const ClassBase* cls : mClasses)
    FLIP_CHECK(cls->name() != nullptr);

  uint32_t type_id = kFirstDeclaredTypeId;
  for (const ClassBase* cls : mClasses)
    enter_class(*cls, type_id++);

  for (const EnumClassBase* enum_class : mEnums)
  {
    FLIP_CHECK(enum_class->name() != nullptr);
    FLIP_CHECK(mEnumsByName.emplace(enum_class->name(), enum_class).second);
    enum_class->impl_check_enumerators();
  }
}

void DataModelBase::impl_clone_from(const DataModelBase& other)
{
  FLIP_CHECK(!mPostProcessed);
  if (&other != this)
  {
    mClasses = other.mClasses;
    mEnums = other.mEnums;
    mVersion = other.mVersion;
  }
  mRootClass = other.mRootClass;
}

} // namespace flip
