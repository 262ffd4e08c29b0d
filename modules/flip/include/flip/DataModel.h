#pragma once

// The data model of one kind of document, one per tag type M:
//
//   DataModel<Song>::version("sorn.rev.1");
//   DataModel<Song>::add<Clip>();   // nested classes before the classes that hold them
//   DataModel<Song>::add<Song>();   // the class added last is the root
//   auto& model = DataModel<Song>::use();   // post-processed on first use

#include "flip/Class.h"
#include "flip/EnumClass.h"
#include "flip/detail/DataModelBase.h"
#include "flip/detail/TypeRegistry.h"

#include <string>
#include <type_traits>

namespace flip
{

template <class M>
class DataModel : public DataModelBase
{
public:
  // The model, post-processed (once).
  static DataModel& use()
  {
    DataModel& model = get();
    model.impl_post_process();
    return model;
  }

  // The model as it stands, without post-processing.
  static DataModel& get()
  {
    static DataModel& instance = registry_create_type_def<DataModel>();
    return instance;
  }

  using DataModelBase::version;
  static void version(const std::string& version) { get().impl_set_version(version); }

  template <class U>
  static void add()
  {
    if constexpr (std::is_enum_v<U>)
      get().impl_add_enum(EnumClass<U>::use());
    else
      get().impl_add_class(Class<U>::use());
  }

  template <class U>
  static bool has()
  {
    return get().impl_has_class(Class<U>::use());
  }
};

} // namespace flip
