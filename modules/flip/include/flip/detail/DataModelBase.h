#pragma once

// The schema of one kind of document: its declared classes and enums, its root
// class and a version text. Post-processing (once, on first use) completes and
// checks the classes and numbers them: built-in classes 0 to 9, declared
// classes from 10 in ascending byte order of their names. Stored documents and
// transactions name classes by these ids.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace flip
{

class ClassBase;
class EnumClassBase;

class DataModelBase
{
public:
  static constexpr uint32_t kFirstDeclaredTypeId = 10;

  DataModelBase() = default;
  DataModelBase(const DataModelBase&) = delete;
  DataModelBase& operator=(const DataModelBase&) = delete;
  virtual ~DataModelBase() = default;

  // Read side, valid after post-processing.
  bool has_class(const std::string& name) const;
  const ClassBase& get_class(const std::string& name) const;
  bool has_class(unsigned int type_id) const;
  const ClassBase& get_class(unsigned int type_id) const;
  const ClassBase& get_root_class() const;
  const std::vector<const ClassBase*>& classes() const { return mClasses; }
  bool has_enum(const std::string& name) const;
  const EnumClassBase& get_enum(const std::string& name) const;
  const std::string& version() const;
  uint32_t impl_get_type_id(const ClassBase& cls) const;

  // Building side, before post-processing.
  void impl_add_class(const ClassBase& cls);
  bool impl_has_class(const ClassBase& cls) const;
  void impl_add_enum(const EnumClassBase& enum_class);
  bool impl_has_enum(const EnumClassBase& enum_class) const;
  void impl_set_version(const std::string& version);
  static bool is_name_valid(const std::string& name);
  void impl_set_root(const ClassBase& cls);
  void impl_post_process();
  void impl_clone_from(const DataModelBase& other);

private:
  void enter_class(const ClassBase& cls, uint32_t type_id);

  std::vector<const ClassBase*> mClasses;
  std::vector<const EnumClassBase*> mEnums;
  std::string mVersion;
  const ClassBase* mRootClass = nullptr;
  std::map<std::string, const ClassBase*> mClassesByName;
  std::map<uint32_t, const ClassBase*> mClassesByTypeId;
  std::map<const ClassBase*, uint32_t> mTypeIdsByClass;
  std::map<std::string, const EnumClassBase*> mEnumsByName;
  bool mPostProcessed = false;
};

} // namespace flip
