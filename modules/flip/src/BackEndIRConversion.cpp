// Editing operations of tree nodes, for converting a tree written under an
// older data model before it is read. Every refusal leaves the node as it was.

#include "flip/BackEndIR.h"
#include "flip/detail/ClassBase.h"
#include "flip/detail/Fatal.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace flip
{

namespace
{

using Node = BackEndIR::Type;
using Kind = Node::Kind;

constexpr const char* kCheckMember = "void flip::BackEndIR::Type::object_check_member(std::string)";

Node make_node(std::string type_name, Kind kind)
{
  Node node;
  node.type_name = std::move(type_name);
  node.kind = kind;
  return node;
}

Node make_object(std::string class_name)
{
  return make_node(std::move(class_name), Kind::object);
}

void require(bool condition, const char* signature)
{
  if (!condition)
    detail::refuse(signature);
}

auto find_member(std::list<Node::Member>& members, const std::string& name)
{
  return std::find_if(members.begin(), members.end(), [&](const Node::Member& member) { return member.first == name; });
}

} // namespace

void Node::object_set_class(std::string class_name)
{
  require(kind == Kind::object && ClassBase::is_name_valid(class_name),
          "void flip::BackEndIR::Type::object_set_class(std::string)");
  type_name = std::move(class_name);
}

Node::Member& Node::member(std::string name)
{
  constexpr const char* kSignature = "BackEndIR::Type::Member &flip::BackEndIR::Type::member(std::string)";
  require(kind == Kind::object, kSignature);
  const auto it = find_member(members, name);
  require(it != members.end(), kSignature);
  return *it;
}

void Node::object_check_member(std::string name)
{
  require(kind == Kind::object && ClassBase::is_name_valid(name) && find_member(members, name) == members.end(),
          kCheckMember);
}

namespace
{
// Appends a checked member of a basic kind whose value `set` fills.
template <class Set>
Node::Member& add_member(Node& object, std::string name, const char* type_name, Kind kind, Set set)
{
  object.object_check_member(name);
  Node node = make_node(type_name, kind);
  set(node.value);
  object.members.emplace_back(std::move(name), std::move(node));
  return object.members.back();
}

void no_value(Node::Value&) {}
} // namespace

Node::Member& Node::object_add_member_bool(std::string name, bool value)
{
  return add_member(*this, std::move(name), "flip.Bool", Kind::boolean, [&](Value& v) { v.bool_value = value; });
}

Node::Member& Node::object_add_member_int(std::string name, int64_t value)
{
  return add_member(*this, std::move(name), "flip.Int", Kind::int64, [&](Value& v) { v.int_value = value; });
}

Node::Member& Node::object_add_member_float(std::string name, double value)
{
  return add_member(*this, std::move(name), "flip.Float", Kind::float64, [&](Value& v) { v.float_value = value; });
}

Node::Member& Node::object_add_member_enum(std::string name, std::string enum_name, std::string enumerator_name)
{
  return add_member(*this, std::move(name), "flip.Enum", Kind::enumeration,
                    [&](Value& v) {
                      v.enum_value = {std::move(enum_name), std::move(enumerator_name)};
                    });
}

Node::Member& Node::object_add_member_object_ref(std::string name, Ref value)
{
  return add_member(*this, std::move(name), "flip.ObjectRef", Kind::object_ref, [&](Value& v) { v.ref_value = value; });
}

Node::Member& Node::object_add_member_blob(std::string name, const std::vector<uint8_t>& value)
{
  return add_member(*this, std::move(name), "flip.Blob", Kind::blob, [&](Value& v) { v.blob_value = value; });
}

Node::Member& Node::object_add_member_string(std::string name, std::string value)
{
  return add_member(*this, std::move(name), "flip.Blob", Kind::blob,
                    [&](Value& v)
                    {
                      v.blob_value.assign(value.begin(), value.end());
                      v.blob_is_string = true;
                    });
}

Node::Member& Node::object_add_member_vector(std::string name)
{
  return object_add_member_blob(std::move(name), {});
}

Node::Member& Node::object_add_member_collection(std::string name)
{
  return add_member(*this, std::move(name), "flip.Collection", Kind::collection, no_value);
}

Node::Member& Node::object_add_member_optional(std::string name)
{
  return object_add_member_collection(std::move(name));
}

Node::Member& Node::object_add_member_variant(std::string name)
{
  return object_add_member_collection(std::move(name));
}

Node::Member& Node::object_add_member_array(std::string name)
{
  return add_member(*this, std::move(name), "flip.Array", Kind::array, no_value);
}

Node::Member& Node::object_add_member_map(std::string name)
{
  return add_member(*this, std::move(name), "flip.Map", Kind::map, no_value);
}

Node::Member& Node::object_add_member_message(std::string name)
{
  return add_member(*this, std::move(name), "flip.Message", Kind::message, no_value);
}

Node::Member& Node::object_add_member_object(std::string name, std::string class_name)
{
  object_check_member(name);
  require(ClassBase::is_name_valid(class_name),
          "BackEndIR::Type::Member &flip::BackEndIR::Type::object_add_member_object(std::string, std::string)");
  members.emplace_back(std::move(name), make_object(std::move(class_name)));
  return members.back();
}

void Node::object_remove_member(std::string name)
{
  constexpr const char* kSignature = "void flip::BackEndIR::Type::object_remove_member(std::string)";
  require(kind == Kind::object, kSignature);
  const auto it = find_member(members, name);
  require(it != members.end(), kSignature);
  members.erase(it);
}

void Node::value_set_bool(bool value)
{
  require(kind == Kind::boolean, "void flip::BackEndIR::Type::value_set_bool(bool)");
  this->value.bool_value = value;
}

void Node::value_set_int(int64_t value)
{
  require(kind == Kind::int64, "void flip::BackEndIR::Type::value_set_int(int64_t)");
  this->value.int_value = value;
}

void Node::value_set_float(double value)
{
  require(kind == Kind::float64, "void flip::BackEndIR::Type::value_set_float(double)");
  this->value.float_value = value;
}

void Node::value_set_enum(std::string enum_name, std::string enumerator_name)
{
  require(kind == Kind::enumeration, "void flip::BackEndIR::Type::value_set_enum(std::string, std::string)");
  value.enum_value = {std::move(enum_name), std::move(enumerator_name)};
}

void Node::value_set_object_ref(Ref value)
{
  require(kind == Kind::object_ref, "void flip::BackEndIR::Type::value_set_object_ref(flip::Ref)");
  this->value.ref_value = value;
}

void Node::value_set_blob(const std::vector<uint8_t>& value)
{
  require(kind == Kind::blob, "void flip::BackEndIR::Type::value_set_blob(const std::vector<uint8_t> &)");
  this->value.blob_value = value;
  this->value.blob_is_string = false;
}

void Node::value_set_string(std::string value)
{
  require(kind == Kind::blob, "void flip::BackEndIR::Type::value_set_string(std::string)");
  this->value.blob_value.assign(value.begin(), value.end());
  this->value.blob_is_string = true;
}

Node::CollectionElement& Node::collection_add_object(std::string class_name, ConverterCollectionKeyGenerator& generator)
{
  require(kind == Kind::collection && ClassBase::is_name_valid(class_name),
          "BackEndIR::Type::CollectionElement &flip::BackEndIR::Type::collection_add_object(std::string, "
          "ConverterCollectionKeyGenerator &)");
  CollectionElement& element = generator.impl_emplace(collection);
  element.second = make_object(std::move(class_name));
  return element;
}

Node::CollectionElement& Node::collection_add(const CollectionElement& element)
{
  require(kind == Kind::collection && collection.count(element.first) == 0,
          "BackEndIR::Type::CollectionElement &flip::BackEndIR::Type::collection_add(const CollectionElement &)");
  return *collection.insert(element).first;
}

Node::ArrayElement& Node::array_add_object(std::string class_name, Array::iterator position)
{
  constexpr const char* kSignature =
      "BackEndIR::Type::ArrayElement &flip::BackEndIR::Type::array_add_object(std::string, std::map<KeyFloat, "
      "Type>::iterator)";
  require(kind == Kind::array && ClassBase::is_name_valid(class_name), kSignature);
  // Between the neighbours of the position, the same key for the same edits.
  // A neighbour at or beyond an end of the array leaves no room there.
  const bool first = position == array.begin();
  const bool last = position == array.end();
  require((first || std::prev(position)->first.is_element_key()) && (last || position->first.is_element_key()),
          kSignature);
  const KeyFloat& left = first ? KeyFloat::zero : std::prev(position)->first;
  const KeyFloat& right = last ? KeyFloat::one : position->first;
  return *array.emplace_hint(position, KeyFloat::generate_deterministic(left, right),
                             make_object(std::move(class_name)));
}

Node::ArrayElement& Node::array_add(const ArrayElement& element)
{
  require(kind == Kind::array && element.first.is_element_key() && array.count(element.first) == 0,
          "BackEndIR::Type::ArrayElement &flip::BackEndIR::Type::array_add(const ArrayElement &)");
  return *array.insert(element).first;
}

Node::MapElement& Node::map_add_object(std::string class_name, KeyBlob key)
{
  require(kind == Kind::map && ClassBase::is_name_valid(class_name) && map.count(key) == 0,
          "BackEndIR::Type::MapElement &flip::BackEndIR::Type::map_add_object(std::string, KeyBlob)");
  return *map.emplace(std::move(key), make_object(std::move(class_name))).first;
}

Node::MapElement& Node::map_add(const MapElement& element)
{
  require(kind == Kind::map && map.count(element.first) == 0,
          "BackEndIR::Type::MapElement &flip::BackEndIR::Type::map_add(const MapElement &)");
  return *map.insert(element).first;
}

} // namespace flip
