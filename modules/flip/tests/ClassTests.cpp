#include "TestModel.h"
#include "detail/BuiltIns.h"
#include "flip/Blob.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace flip_test;

class Content : public flip::Object
{
public:
  flip::Int mLength;
};

class MidiContent : public Content
{
public:
  flip::Float mNotes;
};

class Macros : public flip::Object
{
public:
  flip::Int mMacros[8];
};

class Undeclared : public flip::Object
{
};

class Unnamed : public flip::Object
{
};

void declareContent()
{
  static const bool declared = []
  {
    flip::Class<Content>::declare().name("test.ClipContent").member<flip::Int, &Content::mLength>("mLength");
    flip::Class<MidiContent>::declare()
        .name("test.MidiContent")
        .inherit<Content>()
        .member<flip::Float, &MidiContent::mNotes>("mNotes");
    flip::Class<Macros>::declare().name("test.Macros").member<flip::Int[8], &Macros::mMacros>("mMacros");
    return true;
  }();
  (void)declared;
}

std::vector<std::string> memberNames(const flip::ClassBase& cls)
{
  std::vector<std::string> names;
  for (const auto& member : cls.members())
    names.push_back(member.name);
  return names;
}

TEST(Classes, ADerivedClassListsItsBaseMembersFirst)
{
  declareContent();
  const auto& midi = flip::Class<MidiContent>::use();
  EXPECT_EQ(memberNames(midi), (std::vector<std::string>{"mLength", "mNotes"}));
  EXPECT_EQ(midi.members()[0].type, &flip::Class<flip::Int>::use());
  EXPECT_EQ(midi.members()[1].type, &flip::Class<flip::Float>::use());
  EXPECT_TRUE(midi.inherit_from(midi));
  EXPECT_TRUE(midi.inherit_from(flip::Class<Content>::use()));
  EXPECT_FALSE(flip::Class<Content>::use().inherit_from(midi));

  MidiContent object;
  object.impl_set_class(midi);
  object.mLength = 3;
  EXPECT_EQ(&midi.members()[0].representative.from(object), &object.mLength);
  EXPECT_EQ(object.impl_get_total_modification_cnt(), 0) << "a member without a parent counts on its own";
}

TEST(Classes, AnArrayMemberBecomesOneNamedMemberPerElement)
{
  declareContent();
  const auto& macros = flip::Class<Macros>::use();
  std::vector<std::string> expected;
  for (int i = 0; i < 8; ++i)
    expected.push_back("mMacros[" + std::to_string(i) + "]");
  EXPECT_EQ(memberNames(macros), expected);
  Macros object;
  EXPECT_EQ(&macros.members()[5].representative.from(object), &object.mMacros[5]);
}

TEST(Classes, NamesArePrintableAsciiWithoutSpaces)
{
  struct Case
  {
    std::string name;
    bool valid;
  };
  const Case cases[] = {
      {"sorn.Clip", true}, {"mLabel", true},   {"mMacros[0]", true}, {"!", true},           {"~", true},
      {"", false},         {"m Label", false}, {"m\tLabel", false},  {"m\x7fLabel", false}, {"m\xc3\xa9", false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(flip::ClassBase::is_name_valid(c.name), c.valid);
    EXPECT_EQ(flip::EnumClassBase::is_name_valid(c.name), c.valid);
    EXPECT_EQ(flip::DataModelBase::is_name_valid(c.name), c.valid);
  }
}

TEST(Classes, DeclarationMistakesAreFatal)
{
  declareContent();
  const std::string classSource = fatalIn("modules/flip/include/flip/Class");
  VANTREL_EXPECT_ASSERTION_DEATH(flip::Class<Content>::declare(), classSource);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::Class<Undeclared>::declare().name(nullptr), classSource);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::Class<Undeclared>::declare().name("test Undeclared"), classSource);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::Class<Undeclared>::declare().inherit<Content>(), classSource);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::Class<Undeclared>::declare().name("test.Undeclared").inherit<Unnamed>(),
                                 classSource);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::Class<MidiContent>::use().inherit<Content>(), classSource);
  VANTREL_EXPECT_ASSERTION_DEATH(
      (flip::Class<Undeclared>::declare().name("test.Undeclared").member<flip::Int, &Content::mLength>("m x")),
      classSource);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::Class<flip::EnumBase>::use().impl_ctor(), classSource);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::Class<Content>::use().impl_copy_ctor(flip::Int()), classSource);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::ClassRegistry::use().find(typeid(Undeclared)),
                                 fatalIn("modules/flip/src/detail/ClassRegistry"));
}

TEST(Classes, AMemberOfAnUndeclaredClassOrEnumIsFatal)
{
  class Holder : public flip::Object
  {
  public:
    Undeclared mNested;
    flip::Enum<Color> mColor;
  };
  const std::string classSource = fatalIn("modules/flip/include/flip/Class");
  VANTREL_EXPECT_ASSERTION_DEATH(
      (flip::Class<Holder>::declare().name("test.Holder").member<Undeclared, &Holder::mNested>("mNested")),
      classSource);
  VANTREL_EXPECT_ASSERTION_DEATH(
      (flip::Class<Holder>::declare().name("test.Holder").member<flip::Enum<Color>, &Holder::mColor>("mColor")),
      classSource);
}

TEST(Classes, BasicValuesAreCopiedThroughTheirClass)
{
  flip::BasicType::declare();
  flip::BasicType::declare();
  const auto& builtIns = flip::detail::built_in_classes();
  const char* names[] = {"flip.Bool", "flip.Int",        "flip.Float", "flip.Enum", "flip.ObjectRef",
                         "flip.Blob", "flip.Collection", "flip.Array", "flip.Map",  "flip.Message"};
  for (size_t i = 0; i < builtIns.size(); ++i)
    EXPECT_STREQ(builtIns[i]->name(), names[i]);
  EXPECT_EQ(flip::Class<flip::String>::use().name(), nullptr);

  flip::Int source(42);
  std::unique_ptr<flip::Type> copy(flip::Class<flip::Int>::use().impl_copy_ctor(source));
  EXPECT_EQ(dynamic_cast<flip::Int&>(*copy), 42);
  EXPECT_EQ(&copy->get_class(), &flip::Class<flip::Int>::use());
  EXPECT_THROW(flip::Class<flip::Int>::use().impl_copy_ctor(flip::Bool()), std::bad_cast);
  EXPECT_TRUE(flip::Class<flip::EnumBase>::use().abstract());
  EXPECT_FALSE(flip::Class<flip::Int>::use().abstract());
}

TEST(Classes, GetBeforeDeclarationAnswersTheSameUnnamedDescription)
{
  class Late : public flip::Object
  {
  };
  auto& early = flip::Class<Late>::get();
  EXPECT_EQ(early.name(), nullptr);
  EXPECT_EQ(early.sizeof_(), 1u);
  flip::Class<Late>::declare().name("test.Late");
  EXPECT_EQ(&flip::Class<Late>::use(), &early);
  EXPECT_STREQ(early.name(), "test.Late");
  EXPECT_EQ(&flip::ClassRegistry::use().find(typeid(Late)), &early);
}

TEST(Enums, EnumeratorsAreFoundByNameAndValue)
{
  declareRootModel();
  const auto& color = flip::EnumClass<Color>::use();
  EXPECT_EQ(color.size(), 3u);
  EXPECT_STREQ(color.get_enumerator_name(2), "blue");
  EXPECT_EQ(color.get_enumerator_value("green"), 1);
  EXPECT_EQ(color.get_enumerator_value(""), 0);
  const std::string source = fatalIn("modules/flip/src/detail/EnumClassBase");
  VANTREL_EXPECT_ASSERTION_DEATH(color.get_enumerator_name(3), source);
  VANTREL_EXPECT_ASSERTION_DEATH(color.get_enumerator_value("gree"), source);

  enum class Empty
  {
  };
  EXPECT_EQ(flip::EnumClass<Empty>::use().get_enumerator_value(""), 0);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::EnumClass<Color>::declare(), fatalIn("modules/flip/include/flip/EnumClass"));
  VANTREL_EXPECT_ASSERTION_DEATH(flip::EnumClass<Empty>::declare().name("bad name"),
                                 fatalIn("modules/flip/include/flip/EnumClass"));
  VANTREL_EXPECT_ASSERTION_DEATH(flip::EnumClass<Empty>::use().enumerator<Empty{}>("x"),
                                 fatalIn("modules/flip/include/flip/EnumClass"));
}

} // namespace
