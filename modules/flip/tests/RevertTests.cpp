// A revert leaves the document as it was at the last commit, so the elements
// it touched take later changes like any other: each change is recorded by
// the next commit, whatever the container.

#include "ContainerModel.h"
#include "flip/Document.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

using namespace flip_test;

TEST(RevertTest, ElementsRevertedInAContainerRecordTheirNextChange)
{
  struct Case
  {
    const char* name;
    // The change that is reverted.
    std::function<void(Shelf&)> revertedChange;
  };
  const std::vector<Case> cases{
      {"a value of an element", [](Shelf& shelf) { shelf.mList.begin()->mValue = 5; }},
      {"an erase of the element", [](Shelf& shelf) { shelf.mList.erase(shelf.mList.begin()); }},
      {"a move of the element", [](Shelf& shelf)
       { shelf.mOther.splice(shelf.mOther.end(), shelf.mList, shelf.mList.begin()); }},
      {"an element of an element", [](Shelf& shelf) { shelf.mBoxes.begin()->mItems.begin()->mValue = 5; }},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::Document document(shelfModel(), 1, 1, 1);
    Shelf& shelf = document.root<Shelf>();
    shelf.mList.emplace(shelf.mList.end(), 1);
    auto& box = *shelf.mBoxes.emplace(shelf.mBoxes.end());
    box.mItems.emplace(box.mItems.end(), 1);
    document.commit();

    c.revertedChange(shelf);
    document.revert();
    EXPECT_FALSE(document.has_uncommitted_changes());

    shelf.mList.begin()->mValue = 7;
    box.mItems.begin()->mValue = 7;
    EXPECT_TRUE(document.has_uncommitted_changes());
    EXPECT_EQ(document.commit().opcodes().size(), 2u);

    shelf.mList.erase(shelf.mList.begin());
    EXPECT_TRUE(document.has_uncommitted_changes());
    // The erase and the reset of the erased element's value.
    EXPECT_EQ(document.commit().opcodes().size(), 2u);
  }
}

} // namespace
