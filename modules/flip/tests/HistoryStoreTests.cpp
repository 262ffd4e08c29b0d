#include "flip/HistoryStoreMemory.h"
#include "flip/Transaction.h"

#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace
{

std::vector<uint64_t> numbers(const flip::HistoryStoreMemory& store)
{
  std::vector<uint64_t> result;
  for (const auto& tx : store)
    result.push_back(tx.nbr());
  return result;
}

TEST(HistoryStoreMemory, ANewStoreIsEmptyWithBothPositionsAtTheEnd)
{
  const flip::HistoryStoreMemory store("sorn.rev.1");
  EXPECT_EQ(store.version(), "sorn.rev.1");
  EXPECT_EQ(store.begin(), store.end());
  EXPECT_EQ(store.first_redo(), store.end());
  EXPECT_EQ(store.last_undo(), store.end());
}

TEST(HistoryStoreMemory, TheLastUndoIsTheStepBeforeTheFirstRedo)
{
  flip::HistoryStoreMemory store("v");
  store.push(flip::Transaction(1, 1, 1));
  store.set_first_redo(store.end());
  ASSERT_NE(store.last_undo(), store.end());
  EXPECT_EQ(store.last_undo()->nbr(), 1u);
  store.set_first_redo(store.begin());
  EXPECT_EQ(store.last_undo(), store.end()) << "nothing left to undo";
  EXPECT_EQ(store.first_redo()->nbr(), 1u);
}

TEST(HistoryStoreMemory, AMaximumSizeDropsTheOldestStepsAtTheNextPush)
{
  struct Case
  {
    size_t maxSize;
    std::vector<uint64_t> kept;
  };
  for (const Case& c : {Case{3, {2, 3, 4}}, Case{0, {}}, Case{10, {1, 2, 3, 4}}})
  {
    SCOPED_TRACE(c.maxSize);
    flip::HistoryStoreMemory store("v");
    store.set_max_size(c.maxSize);
    for (uint64_t n = 1; n <= 4; ++n)
      store.push(flip::Transaction(1, 1, n));
    EXPECT_EQ(numbers(store), c.kept);
  }

  flip::HistoryStoreMemory store("v");
  for (uint64_t n = 1; n <= 4; ++n)
    store.push(flip::Transaction(1, 1, n));
  store.set_max_size(2);
  EXPECT_EQ(numbers(store).size(), 4u) << "lowering the maximum waits for the next push";
  store.push(flip::Transaction(1, 1, 5));
  EXPECT_EQ(numbers(store), (std::vector<uint64_t>{4, 5}));
}

TEST(HistoryStoreMemory, ErasingAndClearingKeepTheBoundaryWhereTheHistoryPutsIt)
{
  flip::HistoryStoreMemory store("v");
  for (uint64_t n = 1; n <= 3; ++n)
    store.push(flip::Transaction(1, 1, n));
  store.set_first_redo(std::next(store.begin()));
  // The history erases the redo steps, moving the boundary along as it goes.
  while (store.first_redo() != store.end())
  {
    const auto erased = store.first_redo();
    store.set_first_redo(std::next(erased));
    store.erase(erased);
  }
  EXPECT_EQ(numbers(store), std::vector<uint64_t>{1});
  EXPECT_EQ(store.last_undo()->nbr(), 1u);
  store.clear();
  EXPECT_EQ(store.begin(), store.end());
  EXPECT_EQ(store.first_redo(), store.end());
}

TEST(HistoryStoreMemory, StepsShareTheirOpcodesWithTheCommittedTransaction)
{
  flip::Transaction committed(1, 1, 1);
  committed.push_int64_set(flip::Ref::root, 1, 0, 1);
  flip::HistoryStoreMemory store("v");
  store.push(committed);
  EXPECT_EQ(&store.begin()->opcodes(), &committed.opcodes());
}

} // namespace
