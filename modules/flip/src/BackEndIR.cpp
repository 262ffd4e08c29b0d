#include "flip/BackEndIR.h"

#include "detail/BackEndIRDiff.h"
#include "flip/Blob.h"
#include "flip/Bool.h"
#include "flip/ContainerType.h"
#include "flip/DataProviderBase.h"
#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Int.h"
#include "flip/Message.h"
#include "flip/Object.h"
#include "flip/ObjectRef.h"
#include "flip/detail/DataModelBase.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/EnumClassBase.h"
#include "flip/detail/Fatal.h"
#include "flip/detail/RefAllocator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <utility>
#include <vector>

namespace flip
{

namespace
{
template <class Elements>
bool equal_elements(const Elements& left, const Elements& right)
{
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](const auto& a, const auto& b) { return a.first == b.first && a.second.equal(b.second); });
}
} // namespace

bool BackEndIR::Type::equal(const Type& other) const
{
  if (ref != other.ref || type_name != other.type_name || kind != other.kind)
    return false;
  const Value& a = value;
  const Value& b = other.value;
  switch (kind)
  {
  case Kind::boolean:
    return a.bool_value == b.bool_value;
  case Kind::int64:
    return a.int_value == b.int_value;
  case Kind::float64:
    return a.float_value == b.float_value;
  case Kind::enumeration:
    return a.enum_value == b.enum_value;
  case Kind::object_ref:
    return a.ref_value == b.ref_value;
  case Kind::blob:
    return a.blob_value == b.blob_value && a.blob_is_string == b.blob_is_string;
  case Kind::collection:
    return equal_elements(collection, other.collection);
  case Kind::array:
    return equal_elements(array, other.array);
  case Kind::map:
    return equal_elements(map, other.map);
  case Kind::object:
    return equal_elements(members, other.members);
  case Kind::message:
  case Kind::none:
    return true;
  }
  return false;
}

bool BackEndIR::read(DataProviderBase& provider)
{
  clear();
  try
  {
    for (const auto& backend : mBackEnds)
    {
      provider.seek_start(0);
      if (!backend.is_format(provider))
        continue;
      const std::unique_ptr<BackEndBase> format = backend.create();
      provider.seek_start(0);
      format->read(provider, *this);
      return true;
    }
  }
  catch (const std::exception&)
  {
    // Bytes from outside that do not read are an answer, not an error.
  }
  return false;
}

void BackEndIR::clear()
{
  mDataModel = nullptr;
  member_names.clear();
  type_names.clear();
  enum_names.clear();
  enumerator_names.clear();
}

void BackEndIR::write(const DocumentBase& document)
{
  mDataModel = &document.data_model();
  // Writing only reads the document; its root is reached through the
  // non-const accessor alone.
  const Object& root = dynamic_cast<const Object&>(const_cast<DocumentBase&>(document).root());
  version = mDataModel->version();
  write_node(this->root, root);
}

void BackEndIR::read(DocumentBase& document)
{
  impl_consolidate_typeid(document.data_model());
  Transaction tx = substract(*this, document);
  if (!document.execute_validate_forward(tx, false))
    detail::refuse("void flip::BackEndIR::read(DocumentBase &)");
}

uint32_t BackEndIR::get_type_id(const flip::Type& value)
{
  if (const auto* object = dynamic_cast<const Object*>(&value))
    return object->get_class().type_id(value.document().data_model());
  if (dynamic_cast<const Bool*>(&value) != nullptr)
    return 0;
  if (dynamic_cast<const Int*>(&value) != nullptr)
    return 1;
  if (dynamic_cast<const Float*>(&value) != nullptr)
    return 2;
  if (dynamic_cast<const EnumBase*>(&value) != nullptr)
    return 3;
  if (dynamic_cast<const ObjectRefBase*>(&value) != nullptr)
    return 4;
  if (dynamic_cast<const Blob*>(&value) != nullptr)
    return 5;
  if (dynamic_cast<const CollectionBase*>(&value) != nullptr)
    return 6;
  if (dynamic_cast<const ArrayBase*>(&value) != nullptr)
    return 7;
  if (dynamic_cast<const MapBase*>(&value) != nullptr)
    return 8;
  if (dynamic_cast<const MessageBase*>(&value) != nullptr)
    return 9;
  FLIP_FATAL;
}

void BackEndIR::write_node(Type& node, const flip::Type& value)
{
  node.ref = value.ref();
  node.type_id = get_type_id(value);
  node.kind = static_cast<Type::Kind>(std::min<uint32_t>(node.type_id, static_cast<uint32_t>(Type::Kind::object)));
  node.type_name = value.get_class().name();
  type_names.insert(node.type_name);

  switch (node.kind)
  {
  case Type::Kind::boolean:
    node.value.bool_value = dynamic_cast<const Bool&>(value).get();
    break;
  case Type::Kind::int64:
    node.value.int_value = dynamic_cast<const Int&>(value).get();
    break;
  case Type::Kind::float64:
    write_float(node, value);
    break;
  case Type::Kind::enumeration:
  {
    // By names, so that another data model reads its own numbers.
    const auto& enumerator = dynamic_cast<const EnumBase&>(value);
    const EnumClassBase& enum_class = enumerator.impl_enum_class();
    node.value.enum_value = {enum_class.name(), enum_class.get_enumerator_name(enumerator.get())};
    enum_names.insert(node.value.enum_value.first);
    enumerator_names.insert(node.value.enum_value.second);
    break;
  }
  case Type::Kind::object_ref:
    node.value.ref_value = dynamic_cast<const ObjectRefBase&>(value).get();
    break;
  case Type::Kind::blob:
    node.value.blob_value = dynamic_cast<const Blob&>(value).value();
    node.value.blob_is_string = dynamic_cast<const String*>(&value) != nullptr;
    break;
  case Type::Kind::collection:
    write_elements<CollectionBase>(node.collection, value);
    break;
  case Type::Kind::array:
    write_elements<ArrayBase>(node.array, value);
    break;
  case Type::Kind::map:
    write_elements<MapBase>(node.map, value);
    break;
  case Type::Kind::message:
  case Type::Kind::none:
    break;
  case Type::Kind::object:
  {
    const auto& object = dynamic_cast<const Object&>(value);
    for (const auto& member : object.get_class().members())
    {
      member_names.insert(member.name);
      node.members.emplace_back(member.name, Type());
      write_node(node.members.back().second, member.representative.from(object));
    }
    break;
  }
  }
}

void BackEndIR::write_float(Type& node, const flip::Type& value)
{
  const double number = dynamic_cast<const Float&>(value).get();
  if (std::isnan(number))
    detail::refuse("void flip::BackEndIR::write_float(Type &, const flip::Type &)");
  node.value.float_value = number;
}

// Every present element under its key. The state of the entry decides, not
// the element's: an element moved away in the pending change is still
// present, under its new key only.
template <class Container, class Elements>
void BackEndIR::write_elements(Elements& elements, const flip::Type& value)
{
  const auto& container = dynamic_cast<const Container&>(value);
  for (auto it = container.gcbegin(); it != container.gcend(); ++it)
    if (!it.removed())
      write_node(elements[it.key()], *it);
}

void BackEndIR::complete_conversion(std::string version)
{
  if (!DataModelBase::is_name_valid(version))
    detail::refuse("void flip::BackEndIR::complete_conversion(std::string)");
  // A conversion that keeps the version would be taken for the old form.
  if (version == this->version)
    FLIP_FATAL;
  this->version = std::move(version);

  Ref max_ref = Ref::root;
  impl_max_ref(root, max_ref);
  // The first count of the block of 1024 after the one holding the highest count.
  Ref allocator = Ref::root + (((max_ref.count() - 1) & ~(RefAllocator::kBlockSize - 1)) + RefAllocator::kBlockSize);
  Ref counter;
  impl_consolidate(root, allocator, counter, true);
}

void BackEndIR::impl_max_ref(const Type& node, Ref& max_ref)
{
  walk(node,
       [&](const Type& visited)
       {
         const Ref& ref = visited.ref;
         if (ref.user() == 0 && ref.actor() == Ref::root.actor() && ref.count() > max_ref.count())
           max_ref = ref;
       });
}

void BackEndIR::impl_consolidate(Type& node, Ref& allocator, Ref& counter, bool is_element)
{
  if (is_element)
  {
    if (node.ref == Ref::null)
    {
      node.ref = allocator;
      allocator += RefAllocator::kBlockSize;
    }
    counter = node.ref;
  }
  else
  {
    node.ref = counter;
  }
  auto elements = [&allocator](auto& entries)
  {
    for (auto& entry : entries)
    {
      Ref own_counter;
      impl_consolidate(entry.second, allocator, own_counter, true);
    }
  };
  switch (node.kind)
  {
  case Type::Kind::collection:
    elements(node.collection);
    break;
  case Type::Kind::array:
    elements(node.array);
    break;
  case Type::Kind::map:
    elements(node.map);
    break;
  case Type::Kind::object:
    for (auto& member : node.members)
    {
      ++counter;
      impl_consolidate(member.second, allocator, counter, false);
    }
    break;
  default:
    break;
  }
}

BackEndIR::ConverterCollectionKeyGenerator::ConverterCollectionKeyGenerator(const BackEndIR& tree)
{
  // Without a version there is nothing to make the keys repeatable from.
  if (tree.version.empty())
    FLIP_FATAL;
  // Each character as a signed byte widened to 32 bits.
  std::vector<uint32_t> words;
  words.reserve(tree.version.size());
  for (const char c : tree.version)
    words.push_back(static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c))));
  std::seed_seq sequence(words.begin(), words.end());
  mEngine.seed(sequence);
}

KeyRandom BackEndIR::ConverterCollectionKeyGenerator::impl_get()
{
  KeyRandom::Bytes bytes;
  for (auto& byte : bytes)
    byte = static_cast<uint8_t>(mEngine() & 0xFF);
  return KeyRandom(bytes);
}

BackEndIR::Type::CollectionElement& BackEndIR::ConverterCollectionKeyGenerator::impl_emplace(Type::Collection& elements)
{
  for (;;)
  {
    auto [it, inserted] = elements.try_emplace(impl_get());
    if (inserted)
      return *it;
  }
}

const DataModelBase& BackEndIR::data_model() const
{
  FLIP_CHECK(mDataModel != nullptr);
  return *mDataModel;
}

} // namespace flip
