#include "TestModel.h"
#include "flip/Entity.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace
{

using namespace flip_test;

// Counts its own destructions.
struct Tracked
{
  explicit Tracked(int& destroyed, std::string label = {}) : destroyed(&destroyed), label(std::move(label)) {}
  Tracked(const Tracked&) = default;
  ~Tracked() { ++*destroyed; }
  int* destroyed;
  std::string label;
};

struct Marker
{
};

TEST(EntityDeathTest, EmplacedObjectsAreUsedAndErasedByType)
{
  int destroyed = 0;
  flip::Entity entity;
  Tracked& tracked = entity.emplace<Tracked>(destroyed, "a");
  entity.emplace<Marker>();
  EXPECT_EQ(&entity.use<Tracked>(), &tracked);
  EXPECT_EQ(&std::as_const(entity).use<Tracked>(), &tracked);
  entity.erase<Marker>();
  EXPECT_EQ(entity.use<Tracked>().label, "a") << "erasing one type leaves the others";
  entity.erase<Tracked>();
  EXPECT_EQ(destroyed, 1);
  const std::string source = fatalIn("modules/flip/include/flip/Entity");
  VANTREL_EXPECT_ASSERTION_DEATH(entity.use<Tracked>(), source);
  VANTREL_EXPECT_ASSERTION_DEATH(entity.erase<Tracked>(), source);
  entity.emplace<Marker>();
  VANTREL_EXPECT_ASSERTION_DEATH(entity.emplace<Marker>(), source);
}

TEST(EntityDeathTest, MovingPassesTheAttachmentsAndDestroysTheTargetsFirst)
{
  int destroyed = 0;
  {
    flip::Entity source;
    source.emplace<Tracked>(destroyed, "moved");
    flip::Entity target(std::move(source));
    EXPECT_EQ(target.use<Tracked>().label, "moved");
    VANTREL_EXPECT_ASSERTION_DEATH(source.use<Tracked>(), fatalIn("modules/flip/include/flip/Entity"));

    flip::Entity other;
    other.emplace<Tracked>(destroyed, "replaced");
    other = std::move(target);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(other.use<Tracked>().label, "moved");
  }
  EXPECT_EQ(destroyed, 2) << "each object is destroyed exactly once";
}

TEST(Entity, ACopiedBundleOwnsAnIndependentObject)
{
  int destroyed = 0;
  auto* object = new Tracked(destroyed, "original");
  flip::Entity::Bundle bundle(object, &flip::Entity::delete_func<Tracked>, &flip::Entity::copy_ctor_func<Tracked>);
  {
    flip::Entity::Bundle copy(bundle);
    EXPECT_NE(copy.object(), object);
    EXPECT_EQ(static_cast<Tracked*>(copy.object())->label, "original");
  }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(static_cast<Tracked*>(bundle.object())->label, "original");
  flip::Entity::Bundle moved(std::move(bundle));
  EXPECT_EQ(bundle.object(), nullptr);
}

TEST_F(DocumentFixture, ResettingAnObjectsEntityClearsThoseOfItsMembers)
{
  int destroyed = 0;
  root.mNode.entity().emplace<Tracked>(destroyed);
  root.mNode.mLeaf.mInt.entity().emplace<Tracked>(destroyed);
  root.mNode.impl_entity_reset();
  EXPECT_EQ(destroyed, 2);
  root.mNode.entity().emplace<Marker>();
}

} // namespace
