#include "TestModel.h"
#include "flip/Blob.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace flip_test;

class Track : public flip::Object
{
public:
  flip::Int mIndex;
};

class Clip : public flip::Object
{
public:
  flip::Float mLength;
};

class Scene : public flip::Object
{
};
class SceneList : public flip::Object
{
public:
  Scene mFirst;
  Scene mSecond;
};
class Send : public flip::Object
{
};
class UpperCase : public flip::Object
{
};

void declareSongClasses()
{
  static const bool declared = []
  {
    flip::Class<Track>::declare().name("sorn.Track").member<flip::Int, &Track::mIndex>("mIndex");
    flip::Class<Clip>::declare().name("sorn.Clip").member<flip::Float, &Clip::mLength>("mLength");
    flip::Class<Scene>::declare().name("sorn.Scene");
    flip::Class<SceneList>::declare()
        .name("sorn.SceneList")
        .member<Scene, &SceneList::mFirst>("mFirst")
        .member<Scene, &SceneList::mSecond>("mSecond");
    flip::Class<Send>::declare().name("sorn.Send");
    flip::Class<UpperCase>::declare().name("sorn.SEND");
    return true;
  }();
  (void)declared;
}

struct TrackFirstModel
{
};
struct ClipFirstModel
{
};
struct OrderModel
{
};
struct EmptyModel
{
};
struct CloneModel
{
};
struct BadModel
{
};

std::vector<std::string> classNamesById(const flip::DataModelBase& model)
{
  std::vector<std::string> names;
  for (uint32_t id = 0; model.has_class(id); ++id)
    names.push_back(model.get_class(id).name());
  return names;
}

const flip::DataModelBase& clipFirstModel()
{
  static const bool declared = []
  {
    declareSongClasses();
    flip::DataModel<ClipFirstModel>::version("sorn.rev.1");
    flip::DataModel<ClipFirstModel>::add<Clip>();
    flip::DataModel<ClipFirstModel>::add<Track>();
    return true;
  }();
  (void)declared;
  return flip::DataModel<ClipFirstModel>::use();
}

TEST(DataModels, DeclaredClassesAreNumberedByNameWhateverTheOrderTheyWereAddedIn)
{
  declareSongClasses();
  flip::DataModel<TrackFirstModel>::add<Track>();
  flip::DataModel<TrackFirstModel>::add<Clip>();
  const auto& trackFirst = flip::DataModel<TrackFirstModel>::use();
  const auto& clipFirst = clipFirstModel();
  for (const flip::DataModelBase* model :
       {static_cast<const flip::DataModelBase*>(&trackFirst), static_cast<const flip::DataModelBase*>(&clipFirst)})
  {
    EXPECT_EQ(flip::Class<Clip>::use().type_id(*model), 10u);
    EXPECT_EQ(flip::Class<Track>::use().type_id(*model), 11u);
    EXPECT_EQ(&model->get_class("sorn.Track"), &flip::Class<Track>::use());
    EXPECT_FALSE(model->has_class(12u));
  }
  EXPECT_EQ(&trackFirst.get_root_class(), &flip::Class<Clip>::use()) << "the class added last is the root";
  EXPECT_EQ(&clipFirst.get_root_class(), &flip::Class<Track>::use());
}

TEST(DataModels, NamesCompareAsUnsignedBytesWithAPrefixFirst)
{
  declareSongClasses();
  flip::DataModel<OrderModel>::add<Send>();
  flip::DataModel<OrderModel>::add<Scene>();
  flip::DataModel<OrderModel>::add<SceneList>();
  flip::DataModel<OrderModel>::add<UpperCase>();
  const auto& model = flip::DataModel<OrderModel>::use();
  const std::vector<std::string> expected{
      "flip.Bool",  "flip.Int", "flip.Float",   "flip.Enum", "flip.ObjectRef", "flip.Blob",      "flip.Collection",
      "flip.Array", "flip.Map", "flip.Message", "sorn.SEND", "sorn.Scene",     "sorn.SceneList", "sorn.Send",
  };
  EXPECT_EQ(classNamesById(model), expected);
  EXPECT_EQ(flip::Class<SceneList>::use().sizeof_(), 3u);
}

TEST(DataModelsDeathTest, AModelWithoutDeclaredClassesHasTheBuiltInsOnly)
{
  const auto& model = flip::DataModel<EmptyModel>::use();
  EXPECT_EQ(classNamesById(model).size(), 10u);
  EXPECT_FALSE(model.has_class(10u));
  EXPECT_TRUE(model.has_class("flip.Message"));
  EXPECT_EQ(flip::Class<flip::String>::use().type_id(model), 5u);
  EXPECT_STREQ(model.get_class(5u).name(), "flip.Blob");
  EXPECT_EQ(&flip::DataModel<EmptyModel>::use(), &model);
  const std::string source = fatalIn("modules/flip/src/detail/DataModelBase");
  VANTREL_EXPECT_ASSERTION_DEATH(model.get_root_class(), source);
  VANTREL_EXPECT_ASSERTION_DEATH(model.version(), source);
  VANTREL_EXPECT_ASSERTION_DEATH(model.get_class("sorn.Clip"), source);
  VANTREL_EXPECT_ASSERTION_DEATH(model.get_enum("sorn.ClipType"), source);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::DataModel<EmptyModel>::add<Clip>(), source) << "a post-processed model is fixed";
}

TEST(DataModels, EnumsAreFoundByNameApartFromClasses)
{
  const auto& model = rootModel();
  EXPECT_TRUE(model.has_enum("test.Color"));
  EXPECT_EQ(&model.get_enum("test.Color"), &flip::EnumClass<Color>::use());
  EXPECT_FALSE(model.has_class("test.Color"));
  EXPECT_EQ(model.version(), "test.rev.1");
  EXPECT_EQ(flip::Class<Root>::use().type_id(model), 12u);
  EXPECT_EQ(flip::Class<Leaf>::use().type_id(model), 10u);
}

TEST(DataModelsDeathTest, VersionIsSetOnceWithAValidName)
{
  const std::string source = fatalIn("modules/flip/src/detail/DataModelBase");
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        flip::DataModel<BadModel>::version("sorn.rev.1");
        flip::DataModel<BadModel>::version("sorn.rev.1");
      },
      source);
  VANTREL_EXPECT_ASSERTION_DEATH(flip::DataModel<BadModel>::version("sorn rev"), source);
}

class Repeating : public Track
{
public:
  flip::Int mOther;
};

void declareRepeatedMemberName()
{
  declareSongClasses();
  flip::Class<Repeating>::declare()
      .name("test.Repeating")
      .inherit<Track>()
      .member<flip::Int, &Repeating::mOther>("mIndex");
  flip::DataModel<BadModel>::add<Repeating>();
  flip::DataModel<BadModel>::use();
}

enum class Gap
{
  first = 0,
  third = 2,
};

void declareEnumWithAGap()
{
  flip::EnumClass<Gap>::declare().name("test.Gap").enumerator<Gap::first>("first").enumerator<Gap::third>("third");
  flip::DataModel<BadModel>::add<Gap>();
  flip::DataModel<BadModel>::use();
}

TEST(DataModelsDeathTest, PostProcessingRefusesBrokenDeclarations)
{
  const std::string source = "ASSERT 'false': expression failed in file 'modules/flip/src/detail/"
                             "(DataModelBase|ClassBase|EnumClassBase):[0-9]+'";
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        class Impostor : public flip::Object
        {
        };
        flip::Class<Impostor>::declare().name("flip.Bool");
        flip::DataModel<BadModel>::add<Impostor>();
        flip::DataModel<BadModel>::use();
      },
      source);
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        declareSongClasses();
        flip::DataModel<BadModel>::add<Clip>();
        flip::DataModel<BadModel>::add<Clip>();
        flip::DataModel<BadModel>::use();
      },
      source);
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        class Nameless : public flip::Object
        {
        };
        declareSongClasses();
        flip::DataModel<BadModel>::add<Clip>();
        flip::DataModel<BadModel>::add<Nameless>();
        flip::DataModel<BadModel>::use();
      },
      source);
  VANTREL_EXPECT_ASSERTION_DEATH(declareRepeatedMemberName(), source);
  VANTREL_EXPECT_ASSERTION_DEATH(declareEnumWithAGap(), source);
}

// A class whose size is 1 plus the sizes of N integers.
template <size_t N>
class Wide : public flip::Object
{
public:
  flip::Int mValues[N];
};

template <size_t N>
struct WideModel
{
};

template <size_t N>
const flip::DataModelBase& wideModel(const char* name)
{
  flip::Class<Wide<N>>::declare().name(name).template member<flip::Int[N], &Wide<N>::mValues>("mValues");
  flip::DataModel<WideModel<N>>::template add<Wide<N>>();
  return flip::DataModel<WideModel<N>>::use();
}

TEST(DataModelsDeathTest, AClassTakesAtMostOneBlockOfRefs)
{
  wideModel<1023>("test.Wide1023");
  EXPECT_EQ(flip::Class<Wide<1023>>::use().sizeof_(), 1024u);
  VANTREL_EXPECT_ASSERTION_DEATH(wideModel<1024>("test.Wide1024"), fatalIn("modules/flip/src/detail/ClassBase"));
}

TEST(DataModelsDeathTest, ACloneNumbersItsOwnClassesAmongTheSharedOnes)
{
  const auto& original = clipFirstModel();
  auto& clone = flip::DataModel<CloneModel>::get();
  clone.impl_clone_from(original);
  flip::DataModel<CloneModel>::add<Send>();
  flip::DataModel<CloneModel>::use();
  EXPECT_EQ(classNamesById(clone).back(), "sorn.Track");
  EXPECT_EQ(flip::Class<Send>::use().type_id(clone), 11u);
  EXPECT_EQ(flip::Class<Track>::use().type_id(clone), 12u);
  EXPECT_EQ(flip::Class<Track>::use().sizeof_(), 2u);
  EXPECT_EQ(clone.version(), original.version());
  VANTREL_EXPECT_ASSERTION_DEATH(clone.impl_clone_from(original), fatalIn("modules/flip/src/detail/DataModelBase"));
}

} // namespace
