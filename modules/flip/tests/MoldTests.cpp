#include "TestModel.h"
#include "detail/BigEndian.h"
#include "flip/Array.h"
#include "flip/Blob.h"
#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Collection.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Int.h"
#include "flip/Map.h"
#include "flip/Message.h"
#include "flip/Mold.h"
#include "flip/Object.h"
#include "flip/ObjectRef.h"
#include "flip/Optional.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/Vector.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

enum class Shade
{
  dark,
  light,
  bright,
};

struct Sample
{
  double time = 0.0;
  int32_t level = 0;

  void write(flip::StreamBinOut& stream) const { stream << time << level; }
  void read(flip::StreamBinIn& stream) { stream >> time >> level; }
  bool operator==(const Sample&) const = default;
};

class Part : public flip::Object
{
public:
  flip::Int mSize;
  flip::String mName;
};

class Wheel : public Part
{
public:
  flip::Float mRadius;
};

class Crate : public flip::Object
{
public:
  flip::Int mTag;
  flip::Array<Part> mParts;
};

class Machine : public flip::Object
{
public:
  flip::Bool mOn;
  flip::Int mCount;
  flip::Float mRatio;
  flip::Enum<Shade> mShade;
  flip::ObjectRef<Part> mFavourite;
  flip::Blob mBlob;
  flip::String mLabel;
  flip::Vector<Sample> mSamples;
  flip::Message<int> mPing;
  Part mMain;
  flip::Array<Part> mParts;
  flip::Collection<Part> mBag;
  flip::Map<Part> mIndex;
  flip::Array<Crate> mCrates;
  flip::Optional<Part> mSpare;
};

// Folders nest without end: the shape of a capture bomb.
class Folder : public flip::Object
{
public:
  flip::Array<Folder> mChildren;
};

class Flags : public flip::Object
{
public:
  flip::Bool mOn;
  flip::Int mCount;
};

class Gauge : public flip::Object
{
public:
  flip::Float mLevel;
};

// Captures may be made under an abstract class, from any of its subclasses.
class Shape : public flip::Object
{
public:
  virtual int corners() const = 0;

  flip::Int mSides;
  flip::Array<Part> mParts;
};

class Square : public Shape
{
public:
  int corners() const override { return 4; }

  flip::Float mEdge;
};

class Factory : public flip::Object
{
public:
  Machine mFirst;
  flip::Array<Machine> mMachines;
};

struct FactoryModel
{
};

struct OtherFactoryModel
{
};

void declareClasses()
{
  flip::EnumClass<Shade>::declare()
      .name("mold.Shade")
      .enumerator<Shade::dark>("dark")
      .enumerator<Shade::light>("light")
      .enumerator<Shade::bright>("bright");
  flip::Class<Part>::declare()
      .name("mold.Part")
      .member<flip::Int, &Part::mSize>("mSize")
      .member<flip::String, &Part::mName>("mName");
  flip::Class<Wheel>::declare().name("mold.Wheel").inherit<Part>().member<flip::Float, &Wheel::mRadius>("mRadius");
  flip::Class<Crate>::declare()
      .name("mold.Crate")
      .member<flip::Int, &Crate::mTag>("mTag")
      .member<flip::Array<Part>, &Crate::mParts>("mParts");
  flip::Class<Machine>::declare()
      .name("mold.Machine")
      .member<flip::Bool, &Machine::mOn>("mOn")
      .member<flip::Int, &Machine::mCount>("mCount")
      .member<flip::Float, &Machine::mRatio>("mRatio")
      .member<flip::Enum<Shade>, &Machine::mShade>("mShade")
      .member<flip::ObjectRef<Part>, &Machine::mFavourite>("mFavourite")
      .member<flip::Blob, &Machine::mBlob>("mBlob")
      .member<flip::String, &Machine::mLabel>("mLabel")
      .member<flip::Vector<Sample>, &Machine::mSamples>("mSamples")
      .member<flip::Message<int>, &Machine::mPing>("mPing")
      .member<Part, &Machine::mMain>("mMain")
      .member<flip::Array<Part>, &Machine::mParts>("mParts")
      .member<flip::Collection<Part>, &Machine::mBag>("mBag")
      .member<flip::Map<Part>, &Machine::mIndex>("mIndex")
      .member<flip::Array<Crate>, &Machine::mCrates>("mCrates")
      .member<flip::Optional<Part>, &Machine::mSpare>("mSpare");
  flip::Class<Folder>::declare().name("mold.Folder").member<flip::Array<Folder>, &Folder::mChildren>("mChildren");
  flip::Class<Flags>::declare()
      .name("mold.Flags")
      .member<flip::Bool, &Flags::mOn>("mOn")
      .member<flip::Int, &Flags::mCount>("mCount");
  flip::Class<Gauge>::declare().name("mold.Gauge").member<flip::Float, &Gauge::mLevel>("mLevel");
  flip::Class<Shape>::declare()
      .name("mold.Shape")
      .member<flip::Int, &Shape::mSides>("mSides")
      .member<flip::Array<Part>, &Shape::mParts>("mParts");
  flip::Class<Square>::declare().name("mold.Square").inherit<Shape>().member<flip::Float, &Square::mEdge>("mEdge");
  flip::Class<Factory>::declare()
      .name("mold.Factory")
      .member<Machine, &Factory::mFirst>("mFirst")
      .member<flip::Array<Machine>, &Factory::mMachines>("mMachines");
}

template <class M>
const flip::DataModelBase& factoryModelOf(const char* version)
{
  using Model = flip::DataModel<M>;
  if (!Model::template has<Factory>())
  {
    if (flip::Class<Part>::use().name() == nullptr)
      declareClasses();
    Model::version(version);
    Model::template add<Shade>();
    Model::template add<Part>();
    Model::template add<Wheel>();
    Model::template add<Crate>();
    Model::template add<Machine>();
    Model::template add<Folder>();
    Model::template add<Flags>();
    Model::template add<Gauge>();
    Model::template add<Shape>();
    Model::template add<Square>();
    Model::template add<Factory>();
  }
  return Model::use();
}

const flip::DataModelBase& factoryModel()
{
  return factoryModelOf<FactoryModel>("mold.rev.1");
}

const flip::DataModelBase& otherFactoryModel()
{
  return factoryModelOf<OtherFactoryModel>("mold.rev.2");
}

std::string hex(const Bytes& bytes)
{
  std::ostringstream os;
  for (const uint8_t byte : bytes)
    os << std::hex << std::setw(2) << std::setfill('0') << int(byte);
  return os.str();
}

template <size_t N>
std::string hex(const std::array<uint8_t, N>& bytes)
{
  return hex(Bytes(bytes.begin(), bytes.end()));
}

// The present state of a value as text, object identities left out: what a
// clone must give back exactly.
std::string textOf(const flip::Type& value);

template <class Container>
std::string elementsText(const Container& container)
{
  std::string text = "[";
  for (auto it = container.gcbegin(); it != container.gcend(); ++it)
  {
    if (it.removed())
      continue;
    const auto& key = it.key();
    if constexpr (requires { key.get().size(); })
      text += hex(key.get());
    text += ":" + std::string(it->get_class().name()) + textOf(*it) + ";";
  }
  return text + "]";
}

std::string textOf(const flip::Type& value)
{
  std::ostringstream os;
  if (auto* object = dynamic_cast<const flip::Object*>(&value))
  {
    os << "{";
    for (const auto& member : object->get_class().members())
      os << member.name << "=" << textOf(member.representative.from(*object)) << ",";
    os << "}";
  }
  else if (auto* boolean = dynamic_cast<const flip::Bool*>(&value))
    os << boolean->value();
  else if (auto* number = dynamic_cast<const flip::Int*>(&value))
    os << number->value();
  else if (auto* real = dynamic_cast<const flip::Float*>(&value))
    os << real->value();
  else if (auto* enumeration = dynamic_cast<const flip::EnumBase*>(&value))
    os << enumeration->get();
  else if (auto* reference = dynamic_cast<const flip::ObjectRefBase*>(&value))
    os << reference->get().user() << "." << reference->get().actor() << "." << reference->get().count();
  else if (auto* blob = dynamic_cast<const flip::Blob*>(&value))
    os << hex(blob->value());
  else if (auto* message = dynamic_cast<const flip::MessageBase*>(&value))
    os << "message" << message->impl_entries().size();
  else if (auto* array = dynamic_cast<const flip::ArrayBase*>(&value))
    os << elementsText(*array);
  else if (auto* collection = dynamic_cast<const flip::CollectionBase*>(&value))
    os << elementsText(*collection);
  else if (auto* map = dynamic_cast<const flip::MapBase*>(&value))
    os << elementsText(*map);
  return os.str();
}

// Every kind of value, containers with elements of a subclass and an element
// whose own container holds elements.
void fill(Machine& machine)
{
  machine.mOn = true;
  machine.mCount = -42;
  machine.mRatio = 0.75;
  machine.mShade = Shade::bright;
  machine.mBlob = Bytes{1, 2, 3};
  machine.mLabel = "press";
  machine.mSamples = std::vector<Sample>{{0.5, 3}, {1.5, -7}};
  machine.mMain.mSize = 9;
  machine.mMain.mName = "main";
  auto first = machine.mParts.emplace(machine.mParts.end());
  first->mSize = 1;
  first->mName = "one";
  auto& wheel = dynamic_cast<Wheel&>(*machine.mParts.emplace<Wheel>(machine.mParts.end()));
  wheel.mSize = 2;
  wheel.mRadius = 12.5;
  machine.mBag.emplace()->mSize = 3;
  machine.mBag.emplace<Wheel>()->mSize = 4;
  machine.mIndex.emplace(flip::KeyBlob("left"))->mName = "left one";
  machine.mIndex.emplace(flip::KeyBlob("right"))->mSize = 5;
  auto crate = machine.mCrates.emplace(machine.mCrates.end());
  crate->mTag = 77;
  crate->mParts.emplace(crate->mParts.end())->mSize = 6;
  crate->mParts.emplace<Wheel>(crate->mParts.end())->mName = "spare wheel";
  machine.mSpare.reset().mSize = 8;
}

// A document over the factory model, its root present and committed.
class Molds : public ::testing::Test
{
protected:
  Molds() : document(factoryModel(), 1, 0, 1), factory(document.root<Factory>()) {}

  flip::Document document;
  Factory& factory;
};

TEST_F(Molds, ScalarMembersCaptureAsTheirBigEndianBytes)
{
  flip::Mold mold(factoryModel());
  Flags flags;
  flags.mOn = true;
  flags.mCount = 5;
  mold.make(flags);
  Gauge gauge;
  gauge.mLevel = 0.5;
  mold.make(gauge);

  const auto& captures = mold.captures();
  EXPECT_EQ(hex(captures.at(flip::Class<Flags>::use().type_id(factoryModel()))), "010000000000000005");
  EXPECT_EQ(hex(captures.at(flip::Class<Gauge>::use().type_id(factoryModel()))), "3fe0000000000000");
}

TEST_F(Molds, ContainersCaptureAsACountOfZeroWhenEmptyOrSkipped)
{
  flip::Mold mold(factoryModel());
  const uint32_t crateId = flip::Class<Crate>::use().type_id(factoryModel());
  Crate crate;
  crate.mTag = 1;
  mold.make(crate);
  EXPECT_EQ(hex(mold.captures().at(crateId)), "0000000000000001"
                                              "0000000000000000");

  crate.mParts.emplace(crate.mParts.end())->mSize = 3;
  mold.make(crate, true);
  EXPECT_EQ(hex(mold.captures().at(crateId)), "0000000000000001"
                                              "0000000000000000");

  mold.make(crate);
  const Bytes& capture = mold.captures().at(crateId);
  EXPECT_GT(capture.size(), 16u);
  EXPECT_EQ(hex(Bytes(capture.begin() + 8, capture.begin() + 16)), "0000000000000001");
}

TEST_F(Molds, ACaptureOfAClassReplacesTheEarlierOne)
{
  flip::Mold mold(factoryModel());
  Flags first;
  first.mCount = 1;
  Flags second;
  second.mCount = 2;
  mold.make(first);
  mold.make(second);
  EXPECT_EQ(mold.captures().size(), 1u);
  Flags copy;
  mold.cast(copy);
  EXPECT_EQ(copy.mCount, 2);
}

TEST_F(Molds, ACloneEqualsItsSourceByValueAndTakesFreshRefsWhenBound)
{
  Machine& source = factory.mFirst;
  fill(source);
  source.mFavourite = &*source.mParts.begin();
  document.commit();

  flip::Mold mold(factoryModel());
  mold.make(source);
  auto clone = std::make_unique<Machine>();
  mold.cast(*clone);
  EXPECT_EQ(textOf(*clone), textOf(source));
  EXPECT_EQ(clone->mFavourite.get(), source.mFavourite.get()) << "a reference is captured as the Ref it holds";
  EXPECT_FALSE(clone->is_bound());

  Machine& bound = *factory.mMachines.insert(factory.mMachines.end(), std::move(clone));
  const flip::Transaction tx = document.commit();
  EXPECT_EQ(textOf(bound), textOf(source));
  EXPECT_NE(bound.ref(), source.ref());
  EXPECT_NE(bound.mParts.begin()->ref(), source.mParts.begin()->ref());
  EXPECT_NE(bound.mCrates.begin()->mParts.begin()->ref(), source.mCrates.begin()->mParts.begin()->ref());
  EXPECT_EQ(bound.mFavourite.value(), &*source.mParts.begin());
  EXPECT_TRUE(bound.mPing.impl_entries().empty()) << "a message stays empty";

  flip::Transaction undo = tx;
  ASSERT_TRUE(document.execute_backward(undo, true));
  document.commit();
  EXPECT_EQ(factory.mMachines.begin(), factory.mMachines.end());
}

TEST_F(Molds, CastingIsRepeatableAndChangesABoundObjectLikeClientCode)
{
  Machine& source = factory.mFirst;
  fill(source);
  document.commit();
  flip::Mold mold(factoryModel());
  mold.make(source.mMain);

  Machine& target = *factory.mMachines.emplace(factory.mMachines.end());
  document.commit();
  mold.cast(target.mMain);
  mold.cast(target.mMain);
  EXPECT_EQ(textOf(target.mMain), textOf(source.mMain));
  const flip::Transaction tx = document.commit();
  EXPECT_FALSE(tx.empty());
}

TEST_F(Molds, AZeroEnumAndANullRefLeaveTheDestinationAsItWas)
{
  Machine& source = factory.mFirst;
  fill(source);
  document.commit();
  Machine& target = *factory.mMachines.emplace(factory.mMachines.end());
  target.mShade = Shade::light;
  target.mFavourite = &*source.mParts.begin();
  document.commit();

  Machine blank;
  flip::Mold mold(factoryModel());
  mold.make(blank);
  mold.cast(target);
  EXPECT_EQ(target.mShade.value(), Shade::light);
  EXPECT_EQ(target.mFavourite.get(), source.mParts.begin()->ref());
  EXPECT_EQ(target.mCount, 0) << "other values take the capture's";
}

TEST_F(Molds, CureWritesTheVersionAndEveryCaptureInTypeIdOrder)
{
  flip::Mold mold(factoryModel());
  Flags flags;
  flags.mOn = true;
  mold.make(flags);
  Gauge gauge;
  mold.make(gauge);

  Bytes bytes;
  flip::StreamBinOut output(bytes);
  flip::Mold writer(factoryModel(), output);
  writer = std::move(mold);
  EXPECT_TRUE(mold.captures().empty()) << "a move leaves the source empty";
  writer.cure();

  Bytes expected;
  flip::StreamBinOut out(expected);
  out << std::string("mold.rev.1") << uint64_t(2);
  for (const auto& [type_id, capture] : writer.captures())
    out << type_id << capture;
  EXPECT_EQ(hex(bytes), hex(expected));
  EXPECT_EQ(hex(Bytes(bytes.begin(), bytes.begin() + 8)), "000000000000000a");
}

TEST_F(Molds, AMoldReadBackCastsTheSameObject)
{
  fill(factory.mFirst);
  document.commit();
  flip::Mold mold(factoryModel());
  mold.make(factory.mFirst);
  Bytes bytes;
  {
    flip::StreamBinOut output(bytes);
    flip::Mold writer(factoryModel(), output);
    writer = std::move(mold);
    writer.cure();
    mold = std::move(writer);
  }

  flip::StreamBinIn input(bytes);
  flip::Mold read(factoryModel(), input);
  EXPECT_TRUE(input.is_eos());
  EXPECT_EQ(read.captures(), mold.captures());
  Machine copy;
  read.cast(copy);
  EXPECT_EQ(textOf(copy), textOf(factory.mFirst));
}

// Bytes from another version could name other classes by the same ids.
TEST_F(Molds, AMoldOfAnotherDataModelVersionIsRefused)
{
  Flags flags;
  flip::Mold mold(otherFactoryModel());
  Bytes bytes;
  flip::StreamBinOut output(bytes);
  flip::Mold writer(otherFactoryModel(), output);
  writer.make(flags);
  writer.cure();

  flip::StreamBinIn input(bytes);
  EXPECT_THROW(flip::Mold(factoryModel(), input), std::runtime_error);
  EXPECT_EQ(input.tell(), 0u);
}

TEST_F(Molds, CastingIntoACollectionThatHoldsTheKeysIsRefusedWithNothingChanged)
{
  Machine source;
  fill(source);
  flip::Mold mold(factoryModel());
  mold.make(source);
  Machine target;
  mold.cast(target);
  target.mCount = 1;
  const std::string before = textOf(target);
  EXPECT_THROW(mold.cast(target), std::runtime_error);
  EXPECT_EQ(textOf(target), before);
}

TEST(MoldDeathTest, CastingAClassNeverCapturedIsFatal)
{
  flip::Mold mold(factoryModel());
  Flags flags;
  VANTREL_EXPECT_ASSERTION_DEATH(mold.cast(flags), flip_test::fatalIn("modules/flip/include/flip/Mold"));
}

TEST(MoldDeathTest, CuringWithoutAnOutputStreamIsFatal)
{
  flip::Mold mold(factoryModel());
  VANTREL_EXPECT_ASSERTION_DEATH(mold.cure(), flip_test::fatalIn("modules/flip/src/Mold"));
}

TEST(MoldDeathTest, MoveAssigningMoldsOfDifferentDataModelsIsFatal)
{
  flip::Mold mold(factoryModel());
  flip::Mold other(otherFactoryModel());
  VANTREL_EXPECT_ASSERTION_DEATH(mold = std::move(other), flip_test::fatalIn("modules/flip/src/Mold"));
}

// A whole mold around one capture of `cls`.
Bytes moldBytes(uint32_t type_id, const Bytes& capture, const std::string& version = "mold.rev.1")
{
  Bytes bytes;
  flip::StreamBinOut out(bytes);
  out << version << uint64_t(1) << type_id << capture;
  return bytes;
}

uint32_t idOf(const flip::ClassBase& cls)
{
  return cls.type_id(factoryModel());
}

// Pieces of captures, in the stream's own forms.
struct CaptureBuilder
{
  Bytes bytes;
  flip::StreamBinOut out{bytes};

  CaptureBuilder& u64(uint64_t value)
  {
    out << value;
    return *this;
  }
  CaptureBuilder& u32(uint32_t value)
  {
    out << value;
    return *this;
  }
  CaptureBuilder& i64(int64_t value)
  {
    out << value;
    return *this;
  }
  CaptureBuilder& raw(const Bytes& raw)
  {
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return *this;
  }
  CaptureBuilder& floatKey(const Bytes& data)
  {
    flip::KeyFloat(data).write(out);
    return *this;
  }
  // A part: size, then an empty name.
  CaptureBuilder& part(int64_t size) { return i64(size).u64(0); }
};

// A crate whose parts are the given elements (key bytes, type id, part).
Bytes crateWith(const std::vector<std::pair<Bytes, uint32_t>>& elements)
{
  CaptureBuilder b;
  b.i64(7).u64(elements.size());
  for (const auto& [key, type_id] : elements)
    b.floatKey(key).u32(type_id).part(1);
  return b.bytes;
}

// Folders nested `depth` deep, the innermost empty.
Bytes folderNest(size_t depth)
{
  CaptureBuilder b;
  for (size_t i = 0; i < depth; ++i)
    b.u64(1).floatKey({0x40}).u32(idOf(flip::Class<Folder>::use()));
  b.u64(0);
  return b.bytes;
}

TEST(MoldBytes, MalformedMoldsAreRefusedWithTheStreamLeftAsItWas)
{
  const uint32_t part = idOf(flip::Class<Part>::use());
  const uint32_t wheel = idOf(flip::Class<Wheel>::use());
  const uint32_t crate = idOf(flip::Class<Crate>::use());
  const uint32_t machine = idOf(flip::Class<Machine>::use());
  const uint32_t flags = idOf(flip::Class<Flags>::use());
  const uint32_t gauge = idOf(flip::Class<Gauge>::use());
  const uint32_t folder = idOf(flip::Class<Folder>::use());
  Machine full;
  fill(full);
  flip::Mold good(factoryModel());
  good.make(full);
  const Bytes machineCapture = good.captures().at(machine);

  struct Case
  {
    const char* name;
    Bytes bytes;
  };
  Bytes hugeCount;
  {
    flip::StreamBinOut out(hugeCount);
    out << std::string("mold.rev.1") << uint64_t(0xFFFFFFFFFFFFFFFFULL);
  }
  Bytes truncatedMachine(machineCapture.begin(), machineCapture.end() - 1);
  Bytes longMachine = machineCapture;
  longMachine.push_back(0);
  const std::vector<Case> cases{
      {"no bytes", {}},
      {"a version cut short", Bytes{0, 0, 0, 0, 0, 0, 0, 10, 'm', 'o'}},
      {"another version", moldBytes(flags, CaptureBuilder().raw({1}).i64(1).bytes, "mold.rev.0")},
      {"a capture count past the bytes", hugeCount},
      {"a capture length past the bytes",
       [&]
       {
         Bytes b = moldBytes(gauge, Bytes(8, 0));
         b.resize(b.size() - 1);
         return b;
       }()},
      {"a built-in type id", moldBytes(3, CaptureBuilder().i64(0).bytes)},
      {"an unknown type id", moldBytes(9999, Bytes{})},
      {"a bool byte of 2", moldBytes(flags, CaptureBuilder().raw({2}).i64(1).bytes)},
      {"a NaN", moldBytes(gauge, Bytes{0x7f, 0xf8, 0, 0, 0, 0, 0, 0})},
      {"a capture cut short", moldBytes(flags, Bytes{1, 0, 0})},
      {"bytes left in a capture", moldBytes(flags, CaptureBuilder().raw({1}).i64(1).raw({0}).bytes)},
      {"a machine capture cut short", moldBytes(machine, truncatedMachine)},
      {"a machine capture with a byte too many", moldBytes(machine, longMachine)},
      {"an element count past the bytes", moldBytes(crate, CaptureBuilder().i64(1).u64(1000).bytes)},
      {"an element of an unknown class", moldBytes(crate, crateWith({{{0x40}, 4242}}))},
      {"an element of a built-in class", moldBytes(crate, crateWith({{{0x40}, 1}}))},
      {"an element of a foreign class", moldBytes(crate, crateWith({{{0x40}, flags}}))},
      {"an element key repeated", moldBytes(crate, crateWith({{{0x40}, part}, {{0x40}, part}}))},
      {"element keys out of order", moldBytes(crate, crateWith({{{0x60}, part}, {{0x40}, wheel}}))},
      {"an element key of zero", moldBytes(crate, crateWith({{{}, part}}))},
      {"an element key of one", moldBytes(crate, crateWith({{{0x80}, part}}))},
      {"an element key that is not canonical",
       moldBytes(crate, CaptureBuilder().i64(1).u64(1).u64(3).u64(1).raw({0x41}).u32(part).part(1).bytes)},
      {"containers nested too deep", moldBytes(folder, folderNest(flip::Mold::kMaxDepth + 1))},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::StreamBinIn input(c.bytes);
    EXPECT_THROW(flip::Mold(factoryModel(), input), std::runtime_error);
    EXPECT_EQ(input.tell(), 0u);
  }

  const Bytes deepest = moldBytes(folder, folderNest(flip::Mold::kMaxDepth));
  flip::StreamBinIn deep(deepest);
  EXPECT_NO_THROW(flip::Mold(factoryModel(), deep)) << "the deepest nesting allowed reads";
}

TEST(MoldBytes, ACaptureOfAnAbstractClassIsCheckedAgainstItsDestinationWhenCast)
{
  const flip::ClassBase& shape = flip::Class<Shape>::use();
  Square source;
  source.mSides = 4;
  source.mEdge = 2.0;
  source.mParts.emplace(source.mParts.end())->mSize = 1;
  flip::Mold made(factoryModel());
  made.make<Shape>(source);
  Square copy;
  made.cast<Shape>(copy);
  EXPECT_EQ(copy.mSides, 4);
  EXPECT_EQ(copy.mEdge, 0.0) << "only the members of the captured class";
  EXPECT_EQ(textOf(copy.mParts), textOf(source.mParts));

  // Parts with keys out of order: readable as bytes, refused by the cast.
  CaptureBuilder damaged;
  damaged.i64(3).u64(2);
  damaged.floatKey({0x60}).u32(idOf(flip::Class<Part>::use())).part(1);
  damaged.floatKey({0x40}).u32(idOf(flip::Class<Part>::use())).part(2);
  const Bytes bytes = moldBytes(idOf(shape), damaged.bytes);
  flip::StreamBinIn input(bytes);
  flip::Mold read(factoryModel(), input);
  Square target;
  target.mSides = 9;
  EXPECT_THROW(read.cast<Shape>(target), std::runtime_error);
  EXPECT_EQ(target.mSides, 9);
  EXPECT_EQ(target.mParts.begin(), target.mParts.end());
}

TEST(MoldBytes, EnumValuesThatNameNoEnumeratorAreRefused)
{
  Machine machine;
  flip::Mold good(factoryModel());
  good.make(machine);
  const uint32_t id = idOf(flip::Class<Machine>::use());
  Bytes capture = good.captures().at(id);
  // The enum follows the bool, the int and the float.
  const size_t offset = 1 + 8 + 8;
  for (const int64_t value : {int64_t(3), int64_t(-1), int64_t(1) << 40})
  {
    SCOPED_TRACE(value);
    Bytes damaged = capture;
    flip::detail::store_big_endian(damaged.data() + offset, static_cast<uint64_t>(value));
    const Bytes bytes = moldBytes(id, damaged);
    flip::StreamBinIn input(bytes);
    EXPECT_THROW(flip::Mold(factoryModel(), input), std::runtime_error);
  }
  flip::detail::store_big_endian(capture.data() + offset, uint64_t(2));
  const Bytes bytes = moldBytes(id, capture);
  flip::StreamBinIn input(bytes);
  flip::Mold read(factoryModel(), input);
  Machine copy;
  read.cast(copy);
  EXPECT_EQ(copy.mShade.value(), Shade::bright);
}

TEST(MoldBytes, RandomDamageIsRefusedOrCastsWithoutACrash)
{
  Machine full;
  fill(full);
  full.mCount = 3;
  Bytes bytes;
  {
    flip::StreamBinOut output(bytes);
    flip::Mold mold(factoryModel(), output);
    mold.make(full);
    Folder folder;
    auto child = folder.mChildren.emplace(folder.mChildren.end());
    child->mChildren.emplace(child->mChildren.end());
    mold.make(folder);
    mold.cure();
  }
  const uint32_t seed = 20261217;
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  int refused = 0;
  int read = 0;
  for (int round = 0; round < 3000; ++round)
  {
    Bytes damaged = bytes;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e)
    {
      const size_t at = random() % damaged.size();
      switch (random() % 4)
      {
      case 0:
        damaged[at] = static_cast<uint8_t>(random());
        break;
      case 1:
        damaged[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 2:
        damaged.resize(at + 1);
        break;
      default:
        damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(random()));
        break;
      }
    }
    flip::StreamBinIn input(damaged);
    try
    {
      flip::Mold mold(factoryModel(), input);
      ++read;
      if (mold.has(flip::Class<Machine>::use()))
      {
        Machine copy;
        mold.cast(copy);
      }
      if (mold.has(flip::Class<Folder>::use()))
      {
        Folder copy;
        mold.cast(copy);
      }
    }
    catch (const std::runtime_error&)
    {
      ++refused;
      EXPECT_EQ(input.tell(), 0u);
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(read, 0);
}

} // namespace
