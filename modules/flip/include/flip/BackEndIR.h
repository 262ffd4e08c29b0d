#pragma once

// Tree form of a whole document: one node per value, independent of any
// document's objects. Classes, members, enums and enumerators are named by
// their strings, so a tree travels between processes with different data
// models; the type ids of the nodes are only meaningful once the tree is bound
// to one data model. A registered format (`BackEndBinary`) turns the tree into
// bytes and back. Values read their state from a node with `impl_read`.
//
// `write` fills a new tree from a document; `read` brings a document to the
// state of a tree by executing the difference between the two as one
// validated transaction, so observers and undo see ordinary changes. A tree
// that does not fit the document is refused with std::runtime_error and the
// document is left as it was.
//
// Used from the document's thread; a tree is a plain value.

#include "flip/Ref.h"
#include "flip/detail/KeyBlob.h"
#include "flip/detail/KeyFloat.h"
#include "flip/detail/KeyRandom.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace flip
{

class BackEndBase;
class DataConsumerBase;
class DataModelBase;
class DataProviderBase;
class DocumentBase;
class Type;

class BackEndIR
{
public:
  class ConverterCollectionKeyGenerator;

  class Type
  {
  public:
    static constexpr uint32_t kUnsetTypeId = 0xFFFFFFFF;

    // The type id of a basic value, and `object` for every declared class.
    enum class Kind : int32_t
    {
      none = -1, // a new node
      boolean = 0,
      int64 = 1,
      float64 = 2,
      enumeration = 3,
      object_ref = 4,
      blob = 5,       // also strings and vectors
      collection = 6, // also optional and variant members
      array = 7,
      map = 8,
      message = 9,
      object = 10,
    };

    struct Value
    {
      int64_t int_value = 0;
      double float_value = 0.0;
      // Enum name and enumerator name of an enum value.
      std::pair<std::string, std::string> enum_value;
      // The target of an object reference.
      Ref ref_value;
      std::vector<uint8_t> blob_value;
      // The blob came from a string value; not carried by the binary format.
      bool blob_is_string = false;
      bool bool_value = false;
    };

    using Member = std::pair<std::string, Type>;
    using Collection = std::map<KeyRandom, Type>;
    using Array = std::map<KeyFloat, Type>;
    using Map = std::map<KeyBlob, Type>;
    using CollectionElement = Collection::value_type;
    using ArrayElement = Array::value_type;
    using MapElement = Map::value_type;

    // Same reference, type name and kind, and the same content for the kind;
    // type ids take no part. Nodes without a kind compare by those three alone.
    bool equal(const Type& other) const;
    std::string get_class() const { return type_name; }

    // Editing, for converting a tree written under an older data model. Each
    // operation checks the node's kind and the names it is given and throws
    // std::runtime_error, changing nothing, when they do not fit. New nodes
    // have the null reference and an unset type id until the conversion is
    // completed; their names are not added to the tree's name sets.
    void object_set_class(std::string class_name);
    // The first member of that name.
    Member& member(std::string name);
    // Whether a member of that name could be added.
    void object_check_member(std::string name);
    Member& object_add_member_bool(std::string name, bool value);
    Member& object_add_member_int(std::string name, int64_t value);
    Member& object_add_member_float(std::string name, double value);
    Member& object_add_member_enum(std::string name, std::string enum_name, std::string enumerator_name);
    Member& object_add_member_object_ref(std::string name, Ref value);
    Member& object_add_member_blob(std::string name, const std::vector<uint8_t>& value);
    Member& object_add_member_string(std::string name, std::string value);
    Member& object_add_member_vector(std::string name);
    Member& object_add_member_collection(std::string name);
    Member& object_add_member_optional(std::string name);
    Member& object_add_member_variant(std::string name);
    Member& object_add_member_array(std::string name);
    Member& object_add_member_map(std::string name);
    Member& object_add_member_message(std::string name);
    Member& object_add_member_object(std::string name, std::string class_name);
    void object_remove_member(std::string name);

    // The value-setting operations leave the type name as it is.
    void value_set_bool(bool value);
    void value_set_int(int64_t value);
    void value_set_float(double value);
    void value_set_enum(std::string enum_name, std::string enumerator_name);
    void value_set_object_ref(Ref value);
    void value_set_blob(const std::vector<uint8_t>& value);
    void value_set_string(std::string value);

    // New object elements: under a key from the generator, just before a
    // position of the array (a key between its neighbours), or under a key.
    CollectionElement& collection_add_object(std::string class_name, ConverterCollectionKeyGenerator& generator);
    CollectionElement& collection_add(const CollectionElement& element);
    ArrayElement& array_add_object(std::string class_name, Array::iterator position);
    ArrayElement& array_add(const ArrayElement& element);
    MapElement& map_add_object(std::string class_name, KeyBlob key);
    MapElement& map_add(const MapElement& element);

    Ref ref;
    // "flip.Bool", "flip.Int", ... or a declared class name.
    std::string type_name;
    Kind kind = Kind::none;
    // (member name, member node) of an object, in its class's member order.
    std::list<Member> members;
    Value value;
    Collection collection;
    Array array;
    Map map;
    // The bound data model's id of the node's class.
    uint32_t type_id = kUnsetTypeId;
  };

  // A byte format of the tree: whether bytes are in it, and a new reader/writer.
  struct BackEndDelegate
  {
    bool (*is_format)(DataProviderBase& provider);
    std::unique_ptr<BackEndBase> (*create)();
  };

  BackEndIR() = default;
  virtual ~BackEndIR() = default;
  BackEndIR(const BackEndIR&) = default;
  BackEndIR(BackEndIR&&) = default;
  BackEndIR& operator=(const BackEndIR&) = default;
  BackEndIR& operator=(BackEndIR&&) = default;

  // Appends a format that `read` may recognise; a new tree knows none.
  template <class Format>
  void register_backend()
  {
    mBackEnds.push_back({&Format::is_format, &Format::create});
  }

  // Fills a new tree from the current state of a document (pending changes
  // included, removed elements left out) and binds it to the document's data
  // model. The tree is not emptied first.
  void write(const DocumentBase& document);
  // Brings the document to the state of the tree, as uncommitted changes.
  // Binds the tree to the document's data model first. A tree that does not
  // fit throws std::runtime_error and leaves the document as it was.
  void read(DocumentBase& document);
  // The data model's id of a document value's class: 0 to 9 for the basic
  // values (strings and vectors are blobs, optionals and variants
  // collections), the declared class's id for an object.
  static uint32_t get_type_id(const flip::Type& value);

  // Fills a new tree from bytes in a registered format. False when no format
  // recognises them or the format refuses them; the tree may then be partly filled.
  bool read(DataProviderBase& provider);

  template <class Format>
  void write(DataConsumerBase& consumer) const
  {
    Format format;
    format.write(consumer, *this);
  }

  // Finishes a conversion: stamps the new version (which must differ from
  // the current one) and numbers the tree the way a document binds it. New
  // elements get fresh blocks of the root actor after the highest one in
  // use; the members of every object are renumbered in pre-order from the
  // object's reference. An invalid version throws std::runtime_error.
  void complete_conversion(std::string version);
  // The highest reference of the root actor at or below `node`.
  static void impl_max_ref(const Type& node, Ref& max_ref);
  // Numbers `node` (an element, or a member taking the counter's next value).
  static void impl_consolidate(Type& node, Ref& allocator, Ref& counter, bool is_element);

  // Unbinds the tree and empties the name sets; the version and nodes stay.
  void clear();
  // The bound data model; fatal on an unbound tree.
  const DataModelBase& data_model() const;
  bool empty() const { return root.ref == Ref::null; }
  bool equal(const BackEndIR& other) const { return root.equal(other.root); }

  // Binds the tree and sets the type id and kind of every node from its type
  // name; a name the data model does not declare is refused.
  void impl_consolidate_typeid(const DataModelBase& data_model);
  void consolidate_typeid(Type& node);

  std::string version;
  Type root;
  std::set<std::string> member_names;
  std::set<std::string> type_names;
  std::set<std::string> enum_names;
  std::set<std::string> enumerator_names;

private:
  void write_node(Type& node, const flip::Type& value);
  static void write_float(Type& node, const flip::Type& value);
  template <class Container, class Elements>
  void write_elements(Elements& elements, const flip::Type& value);

  const DataModelBase* mDataModel = nullptr;
  std::vector<BackEndDelegate> mBackEnds;
};

// Makes the keys of new collection elements while converting a tree: a
// Mersenne Twister (MT19937) seeded from the tree's version, so the same
// version always gives the same keys. The version must not be empty.
class BackEndIR::ConverterCollectionKeyGenerator
{
public:
  explicit ConverterCollectionKeyGenerator(const BackEndIR& tree);
  virtual ~ConverterCollectionKeyGenerator() = default;

  // A key of 20 draws, the low byte of each.
  KeyRandom impl_get();
  // A new node under the first drawn key not yet in the elements.
  Type::CollectionElement& impl_emplace(Type::Collection& elements);

private:
  std::mt19937 mEngine;
};

// Calls `func` with the node, then walks what lies below it by its kind: the
// elements of a container in key order, or the members of an object in order.
template <class Node, class F>
requires std::is_same_v<std::remove_const_t<Node>, BackEndIR::Type>
void walk(Node& node, F&& func)
{
  using Kind = BackEndIR::Type::Kind;
  func(node);
  auto walkElements = [&func](auto& elements)
  {
    for (auto& element : elements)
      walk(element.second, func);
  };
  switch (node.kind)
  {
  case Kind::collection:
    walkElements(node.collection);
    break;
  case Kind::array:
    walkElements(node.array);
    break;
  case Kind::map:
    walkElements(node.map);
    break;
  case Kind::object:
    walkElements(node.members);
    break;
  default:
    break;
  }
}

// A byte format of the tree form.
class BackEndBase
{
public:
  virtual ~BackEndBase() = default;
  virtual void write(DataConsumerBase& consumer, const BackEndIR& tree) const = 0;
  virtual void read(DataProviderBase& provider, BackEndIR& tree) = 0;
};

} // namespace flip
