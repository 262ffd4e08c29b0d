#include "detail/BackEndIRDiff.h"

#include "flip/detail/ClassBase.h"
#include "flip/detail/ContainerKeys.h"
#include "flip/detail/DataModelBase.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/EnumClassBase.h"
#include "flip/detail/Fatal.h"
#include "flip/detail/Type.h"

#include <cmath>
#include <map>
#include <type_traits>
#include <utility>

namespace flip
{

namespace
{

using Node = BackEndIR::Type;
using Kind = Node::Kind;

constexpr const char* kNodeSignature =
    "Transaction flip::substract(DocumentBase &, Ref &, const BackEndIR::Type &, const BackEndIR::Type &, uint8_t)";
constexpr const char* kEnumSignature = "void flip::BackEndIR_diff_enum(Transaction &, DocumentBase &, Ref &, const "
                                       "BackEndIR::Type &, const BackEndIR::Type &, uint8_t)";
constexpr const char* kObjectSignature = "void flip::BackEndIR_diff_object(Transaction &, DocumentBase &, Ref &, "
                                         "const BackEndIR::Type &, const BackEndIR::Type &, uint8_t)";

// What the difference needs of each container kind: its elements in a node
// and its insert, erase and, for collections and arrays, move operations.
template <auto Elements, auto Insert, auto Erase, auto Move = nullptr>
struct ContainerKind
{
  using Key = typename std::remove_cvref_t<decltype(std::declval<const Node&>().*Elements)>::key_type;

  static const auto& elements(const Node& node) { return node.*Elements; }
  static void insert(Transaction& tx, const Ref& ref, uint8_t flags, const Key& key, const Node& element)
  {
    (tx.*Insert)(ref, flags, detail::to_opcode_key(key), element.type_id, element.ref);
  }
  static void erase(Transaction& tx, const Ref& ref, uint8_t flags, const Key& key, const Node& element)
  {
    (tx.*Erase)(ref, flags, detail::to_opcode_key(key), element.type_id, element.ref);
  }
  static void move(Transaction& tx, const Ref& ref, uint8_t flags, const Key& key, const Ref& src_ref,
                   const Key& src_key)
  {
    (tx.*Move)(ref, flags, detail::to_opcode_key(key), src_ref, detail::to_opcode_key(src_key));
  }
};

using CollectionKind = ContainerKind<&Node::collection, &Transaction::push_collection_insert,
                                     &Transaction::push_collection_erase, &Transaction::push_collection_move>;
using ArrayKind = ContainerKind<&Node::array, &Transaction::push_array_insert, &Transaction::push_array_erase,
                                &Transaction::push_array_move>;
using MapKind = ContainerKind<&Node::map, &Transaction::push_map_insert, &Transaction::push_map_erase>;

// Where an element of a tree lies: its container and its key there, and how
// often its reference occurs as an element.
struct Place
{
  const Node* node = nullptr;
  Ref container;
  Kind kind = Kind::none;
  const KeyRandom* collection_key = nullptr;
  const KeyFloat* array_key = nullptr;
  int count = 0;
};

struct Places
{
  std::map<Ref, Place> elements;
  std::map<Ref, const Node*> containers;
};

Places places_of(const Node& root)
{
  Places places;
  walk(root,
       [&](const Node& node)
       {
         auto enter = [&](const Node& element) -> Place&
         {
           Place& place = places.elements[element.ref];
           ++place.count;
           place.node = &element;
           place.container = node.ref;
           place.kind = node.kind;
           return place;
         };
         switch (node.kind)
         {
         case Kind::collection:
           places.containers[node.ref] = &node;
           for (const auto& [key, element] : node.collection)
             enter(element).collection_key = &key;
           break;
         case Kind::array:
           places.containers[node.ref] = &node;
           for (const auto& [key, element] : node.array)
             enter(element).array_key = &key;
           break;
         case Kind::map:
           for (const auto& [key, element] : node.map)
             enter(element);
           break;
         default:
           break;
         }
       });
  return places;
}

bool same_position(const Place& a, const Place& b)
{
  if (a.container != b.container)
    return false;
  return a.kind == Kind::collection ? *a.collection_key == *b.collection_key : *a.array_key == *b.array_key;
}

bool holds_key(const Node& container, const Place& place)
{
  return place.kind == Kind::collection ? container.collection.count(*place.collection_key) != 0
                                        : container.array.count(*place.array_key) != 0;
}

// The elements of arrays and collections that the target has at another
// place than the document, with their place in the document. The document
// keeps such an element bound under its reference until the change is
// committed, so it cannot be erased and inserted again: it is moved.
std::map<Ref, Place> moved_elements(const Node& target, const Node& current)
{
  const Places to = places_of(target);
  const Places from = places_of(current);
  std::map<Ref, Place> moved;
  for (const auto& [ref, place] : to.elements)
  {
    if (place.count != 1 || (place.kind != Kind::collection && place.kind != Kind::array))
      continue;
    const auto it = from.elements.find(ref);
    if (it == from.elements.end() || it->second.count != 1 || it->second.kind != place.kind
        || same_position(place, it->second))
      continue;
    // Only to a free place: a key both sides hold is compared, not filled.
    const auto container = from.containers.find(place.container);
    if (container != from.containers.end() && holds_key(*container->second, place))
      continue;
    moved.emplace(ref, it->second);
  }
  return moved;
}

// Appends, in walk order, the operations that take the document from the
// `current` nodes to the `target` nodes.
class Difference
{
public:
  Difference(DocumentBase& document, Transaction& tx, std::map<Ref, Place> moved)
      : mDocument(document), mTx(tx), mMoved(std::move(moved))
  {
  }

  // Erases of moved elements' former containers must wait for the moves, so
  // when there are moves every erase of an array or collection element comes
  // last, in walk order.
  void finish() { mTx.push(std::move(mDeferredErases)); }

  // The flags of the level of the document value under `ref`, from the flags
  // of the level above; a value the document does not hold keeps them.
  uint8_t level_flags(const Ref& ref, uint8_t flags) const
  {
    const Type* value = mDocument.impl_ref_allocator().get(ref);
    if (value == nullptr)
      return flags;
    return Type::impl_make_tx_flags(value->impl_make_undo_redo_mode(flags == 0 ? Type::excluded : Type::inherit));
  }

  void node(const Node& target, const Node& current, uint8_t flags)
  {
    if (target.kind != current.kind || target.type_id != current.type_id)
      detail::refuse(kNodeSignature);
    const Node::Value& to = target.value;
    const Node::Value& from = current.value;
    switch (current.kind)
    {
    case Kind::boolean:
      if (to.bool_value != from.bool_value)
        mTx.push_bool_set(current.ref, level_flags(current.ref, flags), from.bool_value, to.bool_value);
      break;
    case Kind::int64:
      if (to.int_value != from.int_value)
        mTx.push_int64_set(current.ref, level_flags(current.ref, flags), from.int_value, to.int_value);
      break;
    case Kind::float64:
      // A tree from outside may hold a NaN, which no value may store.
      if (std::isnan(to.float_value))
        detail::refuse(kNodeSignature);
      if (to.float_value != from.float_value)
        mTx.push_float64_set(current.ref, level_flags(current.ref, flags), from.float_value, to.float_value);
      break;
    case Kind::enumeration:
      enumeration(target, current, flags);
      break;
    case Kind::object_ref:
      if (to.ref_value != from.ref_value)
        mTx.push_object_ref_set(current.ref, level_flags(current.ref, flags), from.ref_value, to.ref_value);
      break;
    case Kind::blob:
      // Whether the bytes came from a string is not the value's business.
      if (to.blob_value != from.blob_value)
        mTx.push_blob_set(current.ref, level_flags(current.ref, flags), from.blob_value, to.blob_value);
      break;
    case Kind::collection:
      elements<CollectionKind>(target, current, flags);
      break;
    case Kind::array:
      elements<ArrayKind>(target, current, flags);
      break;
    case Kind::map:
      elements<MapKind>(target, current, flags);
      break;
    case Kind::message:
      break;
    case Kind::object:
      object(target, current, flags);
      break;
    case Kind::none:
      FLIP_FATAL;
    }
  }

private:
  void enumeration(const Node& target, const Node& current, uint8_t flags)
  {
    const auto& to = target.value.enum_value;
    const auto& from = current.value.enum_value;
    if (to.first != from.first)
      detail::refuse(kEnumSignature);
    if (to.second == from.second)
      return;
    const uint8_t own_flags = level_flags(current.ref, flags);
    // Names from a peer's tree that this data model does not declare are
    // refused here rather than stopping in the lookups.
    const DataModelBase& model = mDocument.data_model();
    if (!model.has_enum(from.first))
      detail::refuse(kEnumSignature);
    const EnumClassBase& enum_class = model.get_enum(from.first);
    if (!enum_class.has_enumerator(to.second) || !enum_class.has_enumerator(from.second))
      detail::refuse(kEnumSignature);
    const int64_t before = enum_class.get_enumerator_value(from.second);
    const int64_t after = enum_class.get_enumerator_value(to.second);
    if (before != after)
      mTx.push_enum_set(current.ref, own_flags, before, after);
  }

  void object(const Node& target, const Node& current, uint8_t flags)
  {
    if (target.members.size() != current.members.size())
      detail::refuse(kObjectSignature);
    for (auto t = target.members.begin(), c = current.members.begin(); t != target.members.end(); ++t, ++c)
      if (t->first != c->first)
        detail::refuse(kObjectSignature);
    for (auto t = target.members.begin(), c = current.members.begin(); t != target.members.end(); ++t, ++c)
      node(t->second, c->second, flags);
  }

  // Both sides' elements together in ascending key order.
  template <class K>
  void elements(const Node& target, const Node& current, uint8_t flags)
  {
    const Ref& container = current.ref;
    const auto& to = K::elements(target);
    const auto& from = K::elements(current);
    auto t = to.begin();
    auto c = from.begin();
    while (t != to.end() || c != from.end())
    {
      if (c == from.end() || (t != to.end() && t->first < c->first))
      {
        if (!move_in<K>(container, t->first, t->second, flags))
          insert<K>(container, t->first, t->second, flags);
        ++t;
      }
      else if (t == to.end() || c->first < t->first)
      {
        if (mMoved.count(c->second.ref) == 0)
          erase<K>(container, c->first, c->second, flags);
        ++c;
      }
      else
      {
        // A map replaces the element of a key; elements of arrays and
        // collections keep their identity under their key.
        if (std::is_same_v<K, MapKind> && t->second.ref != c->second.ref)
        {
          erase<K>(container, c->first, c->second, flags);
          insert<K>(container, t->first, t->second, flags);
        }
        else
        {
          node(t->second, c->second, flags);
        }
        ++t;
        ++c;
      }
    }
  }

  // The insert, then the changes that bring the new element from its default
  // state to the target's values.
  template <class K, class Key>
  void insert(const Ref& container, const Key& key, const Node& element, uint8_t flags)
  {
    check_fits_class(element);
    const uint8_t own_flags = level_flags(container, flags);
    K::insert(mTx, container, own_flags, key, element);
    Ref ref = element.ref;
    const Node reset = BackEndIR_diff_copy_reset(ref, element);
    node(element, reset, own_flags);
  }

  // The move of an element from its place in the document, then the changes
  // of its values; false when the element is not one that moved.
  template <class K, class Key>
  bool move_in(const Ref& container, const Key& key, const Node& element, uint8_t flags)
  {
    if constexpr (std::is_same_v<K, MapKind>)
    {
      return false;
    }
    else
    {
      const auto it = mMoved.find(element.ref);
      if (it == mMoved.end())
        return false;
      const Place& from = it->second;
      // A tree from outside may put an element into its own subtree.
      bool into_itself = false;
      walk(*from.node, [&](const Node& below) { into_itself = into_itself || below.ref == container; });
      if (into_itself)
        detail::refuse(kNodeSignature);
      const uint8_t own_flags = level_flags(container, flags);
      if constexpr (std::is_same_v<K, CollectionKind>)
        K::move(mTx, container, own_flags, key, from.container, *from.collection_key);
      else
        K::move(mTx, container, own_flags, key, from.container, *from.array_key);
      node(element, *from.node, own_flags);
      return true;
    }
  }

  // The changes that bring the element to its default state, then the erase.
  template <class K, class Key>
  void erase(const Ref& container, const Key& key, const Node& element, uint8_t flags)
  {
    Ref ref = element.ref;
    const Node reset = BackEndIR_diff_copy_reset(ref, element);
    node(reset, element, flags);
    const bool deferred = !std::is_same_v<K, MapKind> && !mMoved.empty();
    K::erase(deferred ? mDeferredErases : mTx, container, level_flags(container, flags), key, element);
  }

  // A new element is filled by the numbering of its class's members: its
  // node must describe exactly that class, or values would land in members
  // of other names.
  void check_fits_class(const Node& element) const
  {
    const DataModelBase& model = mDocument.data_model();
    if (element.type_id == Node::kUnsetTypeId || !model.has_class(element.type_id))
      detail::refuse(kNodeSignature);
    check_fits(model, element, model.get_class(element.type_id));
  }

  static void check_fits(const DataModelBase& model, const Node& node, const ClassBase& cls)
  {
    if (node.type_id != cls.type_id(model))
      detail::refuse(kNodeSignature);
    if (node.kind != Kind::object)
      return;
    const auto& members = cls.members();
    if (node.members.size() != members.size())
      detail::refuse(kObjectSignature);
    auto it = node.members.begin();
    for (const auto& member : members)
    {
      if (it->first != member.name)
        detail::refuse(kObjectSignature);
      check_fits(model, it->second, *member.type);
      ++it;
    }
  }

  DocumentBase& mDocument;
  Transaction& mTx;
  const std::map<Ref, Place> mMoved;
  Transaction mDeferredErases;
};

} // namespace

Node BackEndIR_diff_copy_reset(Ref& ref, const Node& element)
{
  Node copy;
  copy.ref = ref;
  ++ref;
  copy.kind = element.kind;
  copy.type_id = element.type_id;
  copy.type_name = element.type_name;
  if (element.kind == Kind::enumeration)
    copy.value.enum_value.first = element.value.enum_value.first;
  for (const auto& member : element.members)
    copy.members.emplace_back(member.first, BackEndIR_diff_copy_reset(ref, member.second));
  return copy;
}

Transaction substract(const BackEndIR& tree, DocumentBase& document)
{
  if (&tree.data_model() != &document.data_model())
    FLIP_FATAL;
  const BackEndIR current = document.write();
  Transaction tx;
  Difference difference(document, tx, moved_elements(tree.root, current.root));
  difference.node(tree.root, current.root, difference.level_flags(current.root.ref, 1));
  difference.finish();
  return tx;
}

} // namespace flip
