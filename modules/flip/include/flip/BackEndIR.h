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
