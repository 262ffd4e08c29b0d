#include "flip/detail/DocumentBase.h"

#include "flip/Object.h"
#include "flip/detail/ClassBase.h"
#include "flip/detail/DataModelBase.h"

namespace flip
{

DocumentBase::DocumentBase(const DataModelBase& data_model, uint64_t user, uint64_t actor)
    : mDataModel(data_model), mUser(user), mActor(actor), mRefAllocator(user, actor)
{
  Type* root = mDataModel.get_root_class().impl_create(*this, Ref::root);
  mRoot = dynamic_cast<Object*>(root);
  FLIP_CHECK(mRoot != nullptr);
  mRefAllocator.update_next_ref(Ref::root);
}

DocumentBase::~DocumentBase()
{
  mRoot->get_class().impl_release(mRoot, *this);
}

} // namespace flip
