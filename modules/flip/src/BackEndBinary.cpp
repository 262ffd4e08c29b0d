#include "flip/BackEndBinary.h"

#include "detail/BigEndian.h"
#include "flip/DataConsumerBase.h"
#include "flip/DataProviderBase.h"
#include "flip/StreamBinIn.h"
#include "flip/detail/Fatal.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

namespace flip
{

namespace
{
using Node = BackEndIR::Type;
using Kind = Node::Kind;

constexpr uint32_t kMagicJoy = 0x6A6F7921;
constexpr uint32_t kMagicFlip = 0x666C6970;

// Version, names, blobs and array keys are at most this long.
constexpr uint64_t kMaxLength = 0xFFFFFFFFULL;

constexpr const char* kReadNode = "void flip::BackEndBinary::read(DataProviderBase &, BackEndIR::Type &)";

// The kinds of the basic type names; every other name is an object's class.
const std::map<std::string, Kind, std::less<>>& basic_kinds()
{
  static const std::map<std::string, Kind, std::less<>> kinds{
      {"flip.Bool", Kind::boolean},
      {"flip.Int", Kind::int64},
      {"flip.Float", Kind::float64},
      {"flip.Enum", Kind::enumeration},
      {"flip.ObjectRef", Kind::object_ref},
      {"flip.Blob", Kind::blob},
      {"flip.Collection", Kind::collection},
      {"flip.Array", Kind::array},
      {"flip.Map", Kind::map},
      {"flip.Message", Kind::message},
  };
  return kinds;
}

// Writing: the names of one set numbered 0, 1, ... in the set's order.
using NameIdMap = std::map<std::string, uint32_t, std::less<>>;

struct NameIdMaps
{
  NameIdMap type_names;
  NameIdMap member_names;
  NameIdMap enum_names;
  NameIdMap enumerator_names;
};

// Gathers the many small numbers of a stream and hands them to the consumer
// in large pushes; the bytes are the same as pushed one by one.
class Output
{
public:
  explicit Output(DataConsumerBase& consumer) : mConsumer(consumer) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  Output& operator<<(uint64_t value) { return number(value); }
  Output& operator<<(uint32_t value) { return number(value); }
  Output& operator<<(bool value) { return number(static_cast<uint8_t>(value ? 1 : 0)); }
  Output& operator<<(const std::string& text)
  {
    push(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return *this;
  }

  void push(const uint8_t* data, size_t size)
  {
    if (size > kBufferSize - mUsed)
      flush();
    if (size > kBufferSize)
    {
      mConsumer.push(data, size);
      return;
    }
    std::memcpy(mBuffer.data() + mUsed, data, size);
    mUsed += size;
  }

  void flush()
  {
    if (mUsed > 0)
      mConsumer.push(mBuffer.data(), mUsed);
    mUsed = 0;
  }

private:
  static constexpr size_t kBufferSize = 64 * 1024;

  template <class U>
  Output& number(U value)
  {
    uint8_t bytes[sizeof(U)];
    detail::store_big_endian(bytes, value);
    push(bytes, sizeof(U));
    return *this;
  }

  DataConsumerBase& mConsumer;
  std::array<uint8_t, kBufferSize> mBuffer;
  size_t mUsed = 0;
};

void write_table(Output& consumer, const std::set<std::string>& names, NameIdMap& ids)
{
  consumer << static_cast<uint64_t>(names.size());
  uint32_t id = 0;
  for (const auto& name : names)
  {
    consumer << static_cast<uint64_t>(name.size()) << name << id;
    ids.emplace(name, id++);
  }
}

uint32_t id_of(const NameIdMap& ids, const std::string& name)
{
  const auto it = ids.find(name);
  FLIP_CHECK(it != ids.end());
  return it->second;
}

void write_ref(Output& consumer, const Ref& ref)
{
  consumer << ref.user() << ref.actor() << ref.count();
}

void write_bytes(Output& consumer, const std::vector<uint8_t>& bytes)
{
  consumer << static_cast<uint64_t>(bytes.size());
  if (!bytes.empty())
    consumer.push(bytes.data(), bytes.size());
}

void write_node(Output& consumer, const NameIdMaps& ids, const Node& node)
{
  write_ref(consumer, node.ref);
  consumer << id_of(ids.type_names, node.type_name);
  const Node::Value& value = node.value;
  switch (node.kind)
  {
  case Kind::boolean:
    consumer << value.bool_value;
    break;
  case Kind::int64:
    consumer << static_cast<uint64_t>(value.int_value);
    break;
  case Kind::float64:
    FLIP_CHECK(!std::isnan(value.float_value));
    consumer << std::bit_cast<uint64_t>(value.float_value);
    break;
  case Kind::enumeration:
    consumer << id_of(ids.enum_names, value.enum_value.first) << id_of(ids.enumerator_names, value.enum_value.second);
    break;
  case Kind::object_ref:
    write_ref(consumer, value.ref_value);
    break;
  case Kind::blob:
    write_bytes(consumer, value.blob_value);
    break;
  case Kind::collection:
    consumer << static_cast<uint64_t>(node.collection.size());
    for (const auto& [key, element] : node.collection)
    {
      consumer.push(key.get().data(), KeyRandom::kSize);
      write_node(consumer, ids, element);
    }
    break;
  case Kind::array:
    consumer << static_cast<uint64_t>(node.array.size());
    for (const auto& [key, element] : node.array)
    {
      write_bytes(consumer, key.get());
      write_node(consumer, ids, element);
    }
    break;
  case Kind::map:
    consumer << static_cast<uint64_t>(node.map.size());
    for (const auto& [key, element] : node.map)
    {
      write_bytes(consumer, key.get());
      write_node(consumer, ids, element);
    }
    break;
  case Kind::message:
    break;
  case Kind::object:
    consumer << static_cast<uint64_t>(node.members.size());
    for (const auto& [name, member] : node.members)
    {
      consumer << id_of(ids.member_names, name);
      write_node(consumer, ids, member);
    }
    break;
  case Kind::none:
    FLIP_FATAL;
  }
}

uint64_t read_uint64(DataProviderBase& provider)
{
  uint64_t value = 0;
  provider >> value;
  return value;
}

uint32_t read_uint32(DataProviderBase& provider)
{
  uint32_t value = 0;
  provider >> value;
  return value;
}

// A length-prefixed byte string of at most `kMaxLength` bytes. The provider
// hands out the bytes only when that many remain, before anything is allocated.
template <class Bytes>
Bytes read_sized(DataProviderBase& provider, const char* signature)
{
  const uint64_t size = read_uint64(provider);
  if (size > kMaxLength)
    detail::refuse(signature);
  if (size == 0)
    return Bytes();
  const uint8_t* bytes = provider.pull(static_cast<size_t>(size));
  return Bytes(bytes, bytes + size);
}

// Three numbers that must form a valid reference: they come from outside.
Ref read_ref(DataProviderBase& provider)
{
  StreamBinIn stream(provider.pull(3 * sizeof(uint64_t)), 3 * sizeof(uint64_t));
  Ref ref;
  try
  {
    ref.read(stream);
  }
  catch (const std::runtime_error&)
  {
    detail::refuse(kReadNode);
  }
  return ref;
}

const std::string& name_of(const std::map<uint32_t, std::string>& names, uint32_t id, const char* signature)
{
  const auto it = names.find(id);
  if (it == names.end())
    detail::refuse(signature);
  return it->second;
}
} // namespace

bool BackEndBinary::is_format(DataProviderBase& provider)
{
  try
  {
    read_header(provider);
    return true;
  }
  catch (const std::exception&)
  {
    return false;
  }
}

void BackEndBinary::read_header(DataProviderBase& provider)
{
  const uint32_t joy = read_uint32(provider);
  const uint32_t flip = read_uint32(provider);
  if (joy != kMagicJoy || flip != kMagicFlip)
    detail::refuse("static void flip::BackEndBinary::read_header(DataProviderBase &)");
}

std::unique_ptr<BackEndBase> BackEndBinary::create()
{
  return std::make_unique<BackEndBinary>();
}

void BackEndBinary::write(DataConsumerBase& target, const BackEndIR& tree) const
{
  auto output = std::make_unique<Output>(target);
  Output& consumer = *output;
  consumer << kMagicJoy << kMagicFlip << static_cast<uint64_t>(tree.version.size()) << tree.version;
  NameIdMaps ids;
  write_table(consumer, tree.type_names, ids.type_names);
  write_table(consumer, tree.member_names, ids.member_names);
  write_table(consumer, tree.enum_names, ids.enum_names);
  write_table(consumer, tree.enumerator_names, ids.enumerator_names);
  write_node(consumer, ids, tree.root);
  consumer.flush();
}

void BackEndBinary::read(DataProviderBase& provider, BackEndIR& tree)
{
  read_header(provider);
  tree.version =
      read_sized<std::string>(provider, "virtual void flip::BackEndBinary::read(DataProviderBase &, BackEndIR &)");
  const std::pair<IdNameMap*, std::set<std::string>*> tables[] = {
      {&mTypeNames, &tree.type_names},
      {&mMemberNames, &tree.member_names},
      {&mEnumNames, &tree.enum_names},
      {&mEnumeratorNames, &tree.enumerator_names},
  };
  for (const auto& [names, set] : tables)
  {
    read(provider, *names);
    for (const auto& entry : *names)
      set->insert(entry.second);
  }
  read(provider, tree.root, 0);
}

void BackEndBinary::read(DataProviderBase& provider, IdNameMap& names)
{
  const uint64_t count = read_uint64(provider);
  for (uint64_t i = 0; i < count; ++i)
  {
    std::string name =
        read_sized<std::string>(provider, "void flip::BackEndBinary::read(DataProviderBase &, IdNameMap &)");
    names[read_uint32(provider)] = std::move(name);
  }
}

void BackEndBinary::read(DataProviderBase& provider, BackEndIR::Type& node, size_t depth)
{
  if (depth > kMaxDepth)
    detail::refuse(kReadNode);
  node.ref = read_ref(provider);
  node.type_name = name_of(mTypeNames, read_uint32(provider), kReadNode);
  const auto& kinds = basic_kinds();
  const auto basic = kinds.find(node.type_name);
  node.kind = basic == kinds.end() ? Kind::object : basic->second;
  switch (node.kind)
  {
  case Kind::boolean:
    provider >> node.value.bool_value;
    break;
  case Kind::int64:
    node.value.int_value = static_cast<int64_t>(read_uint64(provider));
    break;
  case Kind::float64:
    read_float(provider, node);
    break;
  case Kind::enumeration:
    read_enum(provider, node);
    break;
  case Kind::object_ref:
    node.value.ref_value = read_ref(provider);
    break;
  case Kind::blob:
    read_blob(provider, node);
    break;
  case Kind::collection:
    read_collection(provider, node, depth);
    break;
  case Kind::array:
    read_array(provider, node, depth);
    break;
  case Kind::map:
    read_map(provider, node, depth);
    break;
  case Kind::message:
  case Kind::none:
    break;
  case Kind::object:
    read_object(provider, node, depth);
    break;
  }
}

void BackEndBinary::read_float(DataProviderBase& provider, BackEndIR::Type& node)
{
  const double value = std::bit_cast<double>(read_uint64(provider));
  if (std::isnan(value))
    detail::refuse("void flip::BackEndBinary::read_float(DataProviderBase &, BackEndIR::Type &)");
  node.value.float_value = value;
}

void BackEndBinary::read_enum(DataProviderBase& provider, BackEndIR::Type& node)
{
  constexpr const char* kSignature = "void flip::BackEndBinary::read_enum(DataProviderBase &, BackEndIR::Type &)";
  const uint32_t enum_id = read_uint32(provider);
  const uint32_t enumerator_id = read_uint32(provider);
  node.value.enum_value = {name_of(mEnumNames, enum_id, kSignature),
                           name_of(mEnumeratorNames, enumerator_id, kSignature)};
}

void BackEndBinary::read_blob(DataProviderBase& provider, BackEndIR::Type& node)
{
  node.value.blob_value = read_sized<std::vector<uint8_t>>(
      provider, "void flip::BackEndBinary::read_blob(DataProviderBase &, BackEndIR::Type &)");
}

template <class Elements, class ReadKey>
void BackEndBinary::read_elements(DataProviderBase& provider, Elements& elements, size_t depth, const char* signature,
                                  ReadKey&& read_key)
{
  const uint64_t count = read_uint64(provider);
  for (uint64_t i = 0; i < count; ++i)
  {
    auto key = read_key();
    const size_t before = elements.size();
    // Streams list elements in ascending key order, so the end is the place to look first.
    const auto element = elements.try_emplace(elements.end(), std::move(key));
    // A key listed twice would have the second element read into the first.
    if (elements.size() == before)
      detail::refuse(signature);
    read(provider, element->second, depth + 1);
  }
}

void BackEndBinary::read_collection(DataProviderBase& provider, BackEndIR::Type& node, size_t depth)
{
  read_elements(provider, node.collection, depth,
                "void flip::BackEndBinary::read_collection(DataProviderBase &, BackEndIR::Type &)",
                [&]
                {
                  KeyRandom::Bytes key;
                  std::memcpy(key.data(), provider.pull(KeyRandom::kSize), KeyRandom::kSize);
                  return KeyRandom(key);
                });
}

void BackEndBinary::read_array(DataProviderBase& provider, BackEndIR::Type& node, size_t depth)
{
  constexpr const char* kSignature = "void flip::BackEndBinary::read_array(DataProviderBase &, BackEndIR::Type &)";
  read_elements(provider, node.array, depth, kSignature,
                [&]
                {
                  KeyFloat key(read_sized<std::vector<uint8_t>>(provider, kSignature));
                  // A key at or beyond an end of the array would leave no room for an insert there.
                  if (!key.is_element_key())
                    detail::refuse(kSignature);
                  return key;
                });
}

void BackEndBinary::read_map(DataProviderBase& provider, BackEndIR::Type& node, size_t depth)
{
  constexpr const char* kSignature = "void flip::BackEndBinary::read_map(DataProviderBase &, BackEndIR::Type &)";
  read_elements(provider, node.map, depth, kSignature,
                [&] { return KeyBlob(read_sized<std::vector<uint8_t>>(provider, kSignature)); });
}

void BackEndBinary::read_object(DataProviderBase& provider, BackEndIR::Type& node, size_t depth)
{
  const uint64_t count = read_uint64(provider);
  for (uint64_t i = 0; i < count; ++i)
  {
    const std::string& name = name_of(mMemberNames, read_uint32(provider),
                                      "void flip::BackEndBinary::read_object(DataProviderBase &, BackEndIR::Type &)");
    node.members.emplace_back(name, BackEndIR::Type());
    read(provider, node.members.back().second, depth + 1);
  }
}

} // namespace flip
