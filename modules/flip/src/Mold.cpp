#include "flip/Mold.h"

#include "flip/Blob.h"
#include "flip/Bool.h"
#include "flip/ContainerType.h"
#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Int.h"
#include "flip/Message.h"
#include "flip/ObjectRef.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace flip
{

namespace
{

constexpr const char* kReadSignature = "flip::Mold::Mold(const DataModelBase &, StreamBinIn &)";
constexpr const char* kCastSignature = "void flip::Mold::impl_cast(const ClassBase &, Object &) const";

// The type ids of the built-in classes, in the order the data model numbers them.
enum Kind : uint32_t
{
  kBool = 0,
  kInt = 1,
  kFloat = 2,
  kEnum = 3,
  kObjectRef = 4,
  kBlob = 5,
  kCollection = 6,
  kArray = 7,
  kMap = 8,
  kMessage = 9,
};

// A key to read into; a default collection key would draw random bytes.
template <class Key>
Key blank_key()
{
  if constexpr (std::is_same_v<Key, KeyRandom>)
    return KeyRandom(KeyRandom::Bytes{});
  else
    return Key();
}

// Writes the capture form of values.
class Writer
{
public:
  Writer(const DataModelBase& model, StreamBinOut& output) : mModel(model), mOutput(output) {}

  void object(const ClassBase& cls, const Object& object, bool skip_containers)
  {
    for (const auto& member : cls.members())
      value(*member.type, member.representative.from(object), skip_containers);
  }

private:
  void value(const ClassBase& cls, const Type& value, bool skip_containers)
  {
    switch (cls.type_id(mModel))
    {
    case kBool:
      mOutput << dynamic_cast<const Bool&>(value).value();
      return;
    case kInt:
      mOutput << dynamic_cast<const Int&>(value).value();
      return;
    case kFloat:
      mOutput << dynamic_cast<const Float&>(value).value();
      return;
    case kEnum:
      mOutput << dynamic_cast<const EnumBase&>(value).get();
      return;
    case kObjectRef:
      dynamic_cast<const ObjectRefBase&>(value).get().write(mOutput);
      return;
    case kBlob:
      mOutput << dynamic_cast<const Blob&>(value).value();
      return;
    case kCollection:
      container(dynamic_cast<const CollectionBase&>(value), skip_containers);
      return;
    case kArray:
      container(dynamic_cast<const ArrayBase&>(value), skip_containers);
      return;
    case kMap:
      container(dynamic_cast<const MapBase&>(value), skip_containers);
      return;
    case kMessage:
      (void)dynamic_cast<const MessageBase&>(value);
      return;
    default:
      object(cls, dynamic_cast<const Object&>(value), skip_containers);
      return;
    }
  }

  template <class Container>
  void container(const Container& container, bool skip_containers)
  {
    uint64_t count = 0;
    if (!skip_containers)
      for (auto it = container.gcbegin(); it != container.gcend(); ++it)
        count += it.removed() ? 0 : 1;
    mOutput << count;
    if (count == 0)
      return;
    for (auto it = container.gcbegin(); it != container.gcend(); ++it)
    {
      if (it.removed())
        continue;
      const ClassBase& cls = it->get_class();
      it.key().write(mOutput);
      mOutput << cls.type_id(mModel);
      object(cls, *it, false);
    }
  }

  const DataModelBase& mModel;
  StreamBinOut& mOutput;
};

// Reads a capture into an object. A checking reader walks the capture against
// the destination and against scratch objects standing for the elements it
// would make, changing nothing and throwing at the first byte it cannot use;
// an applying reader then fills the destination from bytes known to fit.
class Reader
{
public:
  Reader(const DataModelBase& model, StreamBinIn& input, bool apply, const char* signature)
      : mModel(model), mInput(input), mApply(apply), mSignature(signature)
  {
  }

  void object(const ClassBase& cls, Object& object)
  {
    for (const auto& member : cls.members())
      value(*member.type, member.representative.from(object));
  }

private:
  void value(const ClassBase& cls, Type& value)
  {
    switch (cls.type_id(mModel))
    {
    case kBool:
      scalar<bool>(dynamic_cast<Bool&>(value));
      return;
    case kInt:
      scalar<int64_t>(dynamic_cast<Int&>(value));
      return;
    case kFloat:
      scalar<double>(dynamic_cast<Float&>(value));
      return;
    case kEnum:
      enumerator(dynamic_cast<EnumBase&>(value));
      return;
    case kObjectRef:
      reference(dynamic_cast<ObjectRefBase&>(value));
      return;
    case kBlob:
      bytes(dynamic_cast<Blob&>(value));
      return;
    case kCollection:
      container(dynamic_cast<CollectionBase&>(value));
      return;
    case kArray:
      container(dynamic_cast<ArrayBase&>(value));
      return;
    case kMap:
      container(dynamic_cast<MapBase&>(value));
      return;
    case kMessage:
      (void)dynamic_cast<MessageBase&>(value);
      return;
    default:
      object(cls, dynamic_cast<Object&>(value));
      return;
    }
  }

  template <class V, class Value>
  void scalar(Value& value)
  {
    V read{};
    mInput >> read;
    if (mApply)
      value = read;
  }

  // 0 leaves the enum as it is; any other value must name an enumerator.
  void enumerator(EnumBase& value)
  {
    int64_t read = 0;
    mInput >> read;
    if (read == 0)
      return;
    if (read < 0 || static_cast<uint64_t>(read) >= value.impl_enum_class().size())
      refuse();
    if (mApply)
      value.impl_internal_set(read);
  }

  // The null Ref leaves the reference as it is.
  void reference(ObjectRefBase& value)
  {
    Ref read;
    read.read(mInput);
    if (mApply && read != Ref::null)
      value.impl_internal_set(read);
  }

  void bytes(Blob& value)
  {
    std::vector<uint8_t> read;
    mInput >> read;
    // Through the copying assignment, so that strings and vectors drop their caches.
    if (mApply)
      value = static_cast<const std::vector<uint8_t>&>(read);
  }

  template <class Container>
  void container(Container& container)
  {
    using Key = typename Container::key_type;
    uint64_t count = 0;
    mInput >> count;
    // Every element takes at least one byte.
    if (count > mInput.remaining())
      refuse();
    if (count != 0 && ++mDepth > Mold::kMaxDepth)
      refuse();
    std::optional<Key> previous;
    for (uint64_t i = 0; i < count; ++i)
    {
      Key key = blank_key<Key>();
      key.read(mInput);
      // Key order, so a key never repeats.
      if (previous && !(*previous < key))
        refuse();
      if constexpr (std::is_same_v<Key, KeyFloat>)
      {
        if (!key.is_element_key())
          refuse();
      }
      uint32_t type_id = 0;
      mInput >> type_id;
      const ClassBase& cls = element_class(container, type_id);
      if (mApply)
      {
        object(cls, container.impl_emplace(key, cls));
      }
      else
      {
        if constexpr (!std::is_same_v<Key, KeyBlob>)
        {
          // A map replaces the element under a taken key; the others cannot.
          if (container.impl_get_key_state_ref(key).state != KeyState::absent)
            refuse();
        }
        object(cls, scratch(cls));
      }
      previous = std::move(key);
    }
    if (count != 0)
      --mDepth;
  }

  // A declared class of the data model that the container can hold.
  template <class Container>
  const ClassBase& element_class(const Container& container, uint32_t type_id)
  {
    if (type_id < DataModelBase::kFirstDeclaredTypeId || !mModel.has_class(type_id))
      refuse();
    const ClassBase& cls = mModel.get_class(type_id);
    if (cls.abstract() || !cls.inherit_from(container.impl_element_class()))
      refuse();
    return cls;
  }

  // An unbound object of the class that checks stand-in for a new element.
  Object& scratch(const ClassBase& cls)
  {
    auto& made = mScratches[&cls];
    if (made == nullptr)
      made.reset(cls.impl_ctor());
    return dynamic_cast<Object&>(*made);
  }

  [[noreturn]] void refuse() const { detail::refuse(mSignature); }

  const DataModelBase& mModel;
  StreamBinIn& mInput;
  bool mApply;
  const char* mSignature;
  size_t mDepth = 0;
  std::map<const ClassBase*, std::unique_ptr<Type>> mScratches;
};

// Throws unless the capture reads whole into `object` as `cls`; changes nothing.
void check_capture(const DataModelBase& model, const ClassBase& cls, Object& object,
                   const std::vector<uint8_t>& capture, const char* signature)
{
  StreamBinIn input(capture);
  Reader(model, input, false, signature).object(cls, object);
  if (!input.is_eos())
    detail::refuse(signature);
}

} // namespace

Mold::Mold(const DataModelBase& model, StreamBinIn& input) : mModel(model), mInput(&input)
{
  StreamBinIn::Rollback rollback(input);
  std::string version;
  input >> version;
  uint64_t count = 0;
  input >> count;
  // Every capture takes at least its type id and its byte count.
  if (count > input.remaining() / (sizeof(uint32_t) + sizeof(uint64_t)))
    detail::refuse(kReadSignature);
  std::map<uint32_t, std::vector<uint8_t>> captures;
  for (uint64_t i = 0; i < count; ++i)
  {
    uint32_t type_id = 0;
    std::vector<uint8_t> capture;
    input >> type_id >> capture;
    captures.try_emplace(type_id, std::move(capture));
  }
  if (version != model.version())
    detail::refuse(kReadSignature);
  for (const auto& [type_id, capture] : captures)
  {
    if (type_id < DataModelBase::kFirstDeclaredTypeId || !model.has_class(type_id))
      detail::refuse(kReadSignature);
    // A capture of an abstract class is checked against its destination when cast.
    const ClassBase& cls = model.get_class(type_id);
    if (cls.abstract())
      continue;
    std::unique_ptr<Type> scratch(cls.impl_ctor());
    check_capture(model, cls, dynamic_cast<Object&>(*scratch), capture, kReadSignature);
  }
  mCaptures = std::move(captures);
  rollback.commit();
}

Mold::Mold(Mold&& other)
    : mModel(other.mModel), mOutput(other.mOutput), mInput(other.mInput), mCaptures(std::move(other.mCaptures))
{
  other.mCaptures.clear();
}

Mold& Mold::operator=(Mold&& other)
{
  if (&other.mModel != &mModel)
    FLIP_FATAL;
  if (this != &other)
  {
    mCaptures = std::move(other.mCaptures);
    other.mCaptures.clear();
  }
  return *this;
}

void Mold::impl_make(const ClassBase& cls, const Object& object, bool skip_containers)
{
  const uint32_t type_id = cls.type_id(mModel);
  // Written aside first, so a value that fails leaves the earlier capture.
  std::vector<uint8_t> capture;
  StreamBinOut output(capture);
  Writer(mModel, output).object(cls, object, skip_containers);
  mCaptures[type_id] = std::move(capture);
}

void Mold::impl_cast(const ClassBase& cls, Object& object) const
{
  const auto it = mCaptures.find(cls.type_id(mModel));
  if (it == mCaptures.end())
    FLIP_FATAL;
  check_capture(mModel, cls, object, it->second, kCastSignature);
  object.impl_set_class(cls);
  StreamBinIn input(it->second);
  Reader(mModel, input, true, kCastSignature).object(cls, object);
}

void Mold::cure() const
{
  if (mOutput == nullptr)
    FLIP_FATAL;
  StreamBinOut& output = *mOutput;
  output << mModel.version() << static_cast<uint64_t>(mCaptures.size());
  for (const auto& [type_id, capture] : mCaptures)
    output << type_id << capture;
}

} // namespace flip
