#include "flip/Object.h"

#include "flip/detail/Fatal.h"

#include <iterator>

namespace flip
{

Object::Object(const Object& other) : Type(other) {}

Object::Object(Object&& other) : Type(std::move(other)) {}

Object& Object::operator=(const Object& other)
{
  Type::operator=(other);
  return *this;
}

Object& Object::operator=(Object&& other)
{
  Type::operator=(std::move(other));
  return *this;
}

template <class F>
void Object::for_each_member(F&& func)
{
  for (const auto& member : get_class().members())
    func(member.representative.from(*this));
}

template <class F>
void Object::for_each_member(F&& func) const
{
  for (const auto& member : get_class().members())
    func(member.representative.from(*this));
}

const ClassBase& Object::get_class() const
{
  FLIP_CHECK(mClass != nullptr);
  return *mClass;
}

void Object::revert()
{
  for_each_member(
      [](Type& member)
      {
        if (member.changed())
          member.revert();
      });
}

void Object::assign(const Type& other)
{
  FLIP_CHECK(&other.get_class() == &get_class());
  const auto& members = get_class().members();
  for (const auto& member : members)
    member.representative.from(*this).assign(member.representative.from(other));
}

Type* Object::find_member(size_t index, size_t& running)
{
  if (running == index)
    return this;
  ++running;
  for (const auto& member : get_class().members())
  {
    Type& value = member.representative.from(*this);
    if (auto* object = dynamic_cast<Object*>(&value))
    {
      if (Type* found = object->find_member(index, running))
        return found;
    }
    else if (running++ == index)
    {
      return &value;
    }
  }
  return nullptr;
}

Type& Object::to_member(size_t index)
{
  size_t running = 0;
  Type* found = find_member(index, running);
  FLIP_CHECK(found != nullptr);
  return *found;
}

void Object::impl_set_class(const ClassBase& cls)
{
  mClass = &cls;
  for (const auto& member : cls.members())
    member.representative.from(*this).impl_set_class(*member.type);
}

void Object::impl_bind(DocumentBase& document, Ref& ref)
{
  Type::impl_bind(document, ref);
  for_each_member(
      [&](Type& member)
      {
        member.impl_bind(document, ref);
        member.impl_change_parent(this);
      });
}

void Object::impl_unbind(DocumentBase& document)
{
  const auto& members = get_class().members();
  for (auto it = members.rbegin(); it != members.rend(); ++it)
  {
    Type& member = it->representative.from(*this);
    member.impl_change_parent(nullptr);
    member.impl_unbind(document);
  }
  Type::impl_unbind(document);
}

void Object::impl_change_parent(Type* parent)
{
  // Unlike a basic value, moving back to the parent at last commit cancels the move.
  Type* current = impl_parent_ptr();
  if (current != nullptr)
    current->impl_incr_modification_cnt(-impl_get_total_modification_cnt());
  if (current == mParentAtLastCommit)
    impl_incr_modification_cnt_no_propagation(1);
  else if (parent == mParentAtLastCommit)
    impl_incr_modification_cnt_no_propagation(-1);
  impl_set_parent(parent);
  if (parent != nullptr)
    parent->impl_incr_modification_cnt(impl_get_total_modification_cnt());
}

void Object::impl_add()
{
  Type::impl_add();
  for_each_member([](Type& member) { member.impl_add(); });
}

void Object::impl_remove()
{
  Type::impl_remove();
  for_each_member(
      [](Type& member)
      {
        if (member.impl_is_added())
          member.impl_remove();
      });
}

void Object::impl_make(Transaction& tx, ImplUndoRedoMode mode, TxPostProcessInfo& info) const
{
  const ImplUndoRedoMode own_mode = impl_make_undo_redo_mode(mode);
  for_each_member(
      [&](const Type& member)
      {
        if (member.changed())
          member.impl_make(tx, own_mode, info);
      });
}

bool Object::impl_is_pristine() const
{
  for (const auto& member : get_class().members())
    if (!member.representative.from(*this).impl_is_pristine())
      return false;
  return true;
}

bool Object::impl_is_reset() const
{
  for (const auto& member : get_class().members())
    if (!member.representative.from(*this).impl_is_reset())
      return false;
  return true;
}

void Object::impl_reset()
{
  for_each_member([](Type& member) { member.impl_reset(); });
}

bool Object::impl_validate()
{
  if (removed() || impl_get_total_modification_cnt() <= 0)
    return true;
  for (const auto& member : get_class().members())
  {
    Type& value = member.representative.from(*this);
    if (value.impl_get_total_modification_cnt() > 0 && !value.impl_validate())
      return false;
  }
  return true;
}

void Object::impl_synchronize()
{
  for_each_member(
      [](Type& member)
      {
        if (member.impl_get_total_modification_cnt() > 0)
          member.impl_synchronize();
      });
  mParentAtLastCommit = impl_parent_ptr();
  Type::impl_synchronize();
}

void Object::impl_entity_reset()
{
  Type::impl_entity_reset();
  for_each_member([](Type& member) { member.impl_entity_reset(); });
}

void Object::impl_move_assign(Type&& other)
{
  FLIP_CHECK(&other.get_class() == &get_class());
  FLIP_CHECK(!other.is_bound());
  for (const auto& member : get_class().members())
    member.representative.from(*this).impl_move_assign(std::move(member.representative.from(other)));
}

void Object::impl_check_read(const BackEndIR::Type& node) const
{
  constexpr const char* kSignature = "virtual void flip::Object::impl_read(const BackEndIR::Type &)";
  const auto& members = get_class().members();
  if (node.type_name != get_class().name() || node.members.size() != members.size())
    detail::refuse(kSignature);
  auto child = node.members.begin();
  for (const auto& member : members)
  {
    if (child->first != member.name)
      detail::refuse(kSignature);
    member.representative.from(*this).impl_check_read(child->second);
    ++child;
  }
}

void Object::impl_read(const BackEndIR::Type& node)
{
  // The whole node is checked first, so a node that does not fit changes nothing.
  impl_check_read(node);
  auto child = node.members.begin();
  for_each_member([&](Type& member) { member.impl_read((child++)->second); });
}

void Object::impl_bind(SignalBase& signal, uint32_t type)
{
  FLIP_CHECK(mSignals.emplace(type, &signal).second);
}

void Object::impl_unbind(SignalBase& /*signal*/, uint32_t type)
{
  FLIP_CHECK(mSignals.erase(type) == 1);
}

void Object::impl_receive_signal(uint32_t type, const std::vector<uint8_t>& data)
{
  const auto it = mSignals.find(type);
  if (it == mSignals.end())
    detail::refuse("void flip::Object::impl_receive_signal(uint32_t, const std::vector<uint8_t> &)");
  it->second->impl_receive(data);
}

} // namespace flip
