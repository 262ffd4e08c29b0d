// Property tests over random container scripts: each script is a seeded series
// of commits, each made of random insertions, erasures, moves and value
// changes on arrays, collections and a map, including moves out of boxes that
// are erased in the same commit. Every commit replays on a replica, and
// executing the commits backward walks back through every earlier tree.

#include "ContainerModel.h"
#include "flip/Document.h"
#include "flip/Transaction.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace flip_test;

constexpr uint32_t kSeeds[] = {1, 7, 42, 2024, 99991, 123456789};
constexpr int kCommits = 40;

class Script
{
public:
  explicit Script(uint32_t seed) : mRandom(seed) {}

  // A few random changes; `log` receives one line per change.
  void edit(Shelf& shelf, std::ostringstream& log)
  {
    const int changes = pick(1, 6);
    for (int i = 0; i < changes; ++i)
    {
      switch (pick(0, 11))
      {
      case 0:
      case 1:
        insertInto(shelf.mList, log, "list");
        break;
      case 2:
        insertInto(shelf.mOther, log, "other");
        break;
      case 3:
        eraseFrom(shelf.mList, log, "list");
        break;
      case 4:
        moveBetween(shelf.mList, pick(0, 1) == 0 ? shelf.mList : shelf.mOther, log);
        break;
      case 5:
        moveBetween(shelf.mOther, shelf.mList, log);
        break;
      case 6:
        boxes(shelf, log);
        break;
      case 7:
      case 8:
        collection(shelf, log);
        break;
      case 9:
        map(shelf, log);
        break;
      default:
        setValue(shelf, log);
        break;
      }
    }
  }

private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

  template <class C>
  std::vector<typename C::iterator> present(C& container)
  {
    std::vector<typename C::iterator> found;
    for (auto it = container.begin(); it != container.end(); ++it)
      if (!it.removed())
        found.push_back(it);
    return found;
  }

  // Any position, removed entries and the end included.
  template <class C>
  typename C::iterator position(C& container)
  {
    const auto size = std::distance(container.begin(), container.end());
    return std::next(container.begin(), pick(0, static_cast<int>(size)));
  }

  void insertInto(flip::Array<Item>& array, std::ostringstream& log, const char* name)
  {
    const int value = pick(1, 99);
    array.emplace(position(array), value);
    log << "insert " << value << " into " << name << "\n";
  }

  template <class C>
  void eraseFrom(C& container, std::ostringstream& log, const char* name)
  {
    auto items = present(container);
    if (items.empty())
      return;
    container.erase(items[pick(0, static_cast<int>(items.size()) - 1)]);
    log << "erase from " << name << "\n";
  }

  void moveBetween(flip::Array<Item>& from, flip::Array<Item>& to, std::ostringstream& log)
  {
    auto items = present(from);
    if (items.empty())
      return;
    to.splice(position(to), from, items[pick(0, static_cast<int>(items.size()) - 1)]);
    log << "move " << (&from == &to ? "within" : "across") << "\n";
  }

  void boxes(Shelf& shelf, std::ostringstream& log)
  {
    auto boxes = present(shelf.mBoxes);
    const int what = pick(0, 3);
    if (boxes.empty() || what == 0)
    {
      auto box = shelf.mBoxes.emplace(position(shelf.mBoxes));
      box->mTag = pick(1, 9);
      box->mItems.emplace(box->mItems.end(), pick(1, 99));
      box->mItems.emplace(box->mItems.end(), pick(1, 99));
      log << "new box\n";
      return;
    }
    auto box = boxes[pick(0, static_cast<int>(boxes.size()) - 1)];
    if (what == 1)
    {
      moveBetween(box->mItems, shelf.mList, log);
    }
    else if (what == 2)
    {
      moveBetween(shelf.mList, box->mItems, log);
    }
    else
    {
      // Something moves out first, so the erase of the box has to wait for it.
      moveBetween(box->mItems, shelf.mOther, log);
      shelf.mBoxes.erase(box);
      log << "erase box\n";
    }
  }

  void collection(Shelf& shelf, std::ostringstream& log)
  {
    auto& from = pick(0, 1) == 0 ? shelf.mBag : shelf.mBag2;
    auto& to = &from == &shelf.mBag ? shelf.mBag2 : shelf.mBag;
    auto items = present(from);
    const int what = pick(0, 2);
    if (items.empty() || what == 0)
    {
      from.emplace(pick(1, 99));
      log << "bag insert\n";
    }
    else if (what == 1)
    {
      from.erase(items[pick(0, static_cast<int>(items.size()) - 1)]);
      log << "bag erase\n";
    }
    else
    {
      to.splice(from, items[pick(0, static_cast<int>(items.size()) - 1)]);
      log << "bag move\n";
    }
  }

  void map(Shelf& shelf, std::ostringstream& log)
  {
    const flip::KeyBlob key(static_cast<uint64_t>(pick(0, 4)));
    if (pick(0, 2) == 0)
    {
      shelf.mIndex.erase(key);
      log << "map erase\n";
    }
    else
    {
      shelf.mIndex.emplace(key, pick(1, 99));
      log << "map emplace\n";
    }
  }

  void setValue(Shelf& shelf, std::ostringstream& log)
  {
    auto items = present(shelf.mList);
    if (items.empty())
      return;
    items[pick(0, static_cast<int>(items.size()) - 1)]->mValue = pick(0, 99);
    log << "set value\n";
  }

  std::mt19937 mRandom;
};

struct Step
{
  flip::BackEndIR::Type before;
  flip::BackEndIR::Type after;
  flip::Transaction tx;
  std::string log;
};

std::vector<Step> runScript(uint32_t seed, flip::Document& document)
{
  Script script(seed);
  Shelf& shelf = document.root<Shelf>();
  std::vector<Step> steps;
  for (int i = 0; i < kCommits; ++i)
  {
    Step step;
    step.before = treeOf(shelf);
    std::ostringstream log;
    script.edit(shelf, log);
    step.tx = document.commit();
    step.after = treeOf(shelf);
    step.log = log.str();
    steps.push_back(std::move(step));
  }
  return steps;
}

class ContainerScripts : public ::testing::TestWithParam<uint32_t>
{
protected:
  ContainerScripts() : document(shelfModel(), 1, 1, 1), replica(shelfModel(), 2, 1, 1) {}

  flip::Document document;
  flip::Document replica;
};

std::string describe(uint32_t seed)
{
  return "container script seed " + std::to_string(seed);
}

TEST_P(ContainerScripts, EveryCommitReplayedOnAReplicaGivesTheSameTree)
{
  SCOPED_TRACE(describe(GetParam()));
  const auto steps = runScript(GetParam(), document);
  for (size_t i = 0; i < steps.size(); ++i)
  {
    // Through the byte form, as a peer receives it.
    flip::Transaction tx(steps[i].tx.serialize());
    ASSERT_TRUE(replica.execute_forward(tx)) << "commit " << i << ":\n" << steps[i].log;
    EXPECT_TRUE(replica.commit().equal(steps[i].tx)) << "the replica records the same change, commit " << i;
    ASSERT_TRUE(treeOf(replica.root<Shelf>()).equal(steps[i].after)) << "commit " << i << ":\n" << steps[i].log;
  }
  // The script reached every container opcode kind.
  std::set<uint8_t> kinds;
  for (const auto& step : steps)
    for (const auto& opcode : step.tx.opcodes())
      kinds.insert(opcode.kind());
  for (const uint8_t kind : {flip::Opcode::collection_insert, flip::Opcode::collection_erase,
                             flip::Opcode::collection_move, flip::Opcode::array_insert, flip::Opcode::array_erase,
                             flip::Opcode::array_move, flip::Opcode::map_insert, flip::Opcode::map_erase})
    EXPECT_EQ(kinds.count(kind), 1u) << "opcode kind " << int(kind);
}

TEST_P(ContainerScripts, ExecutingTheCommitsBackwardRestoresEveryEarlierTree)
{
  SCOPED_TRACE(describe(GetParam()));
  auto steps = runScript(GetParam(), document);
  Shelf& shelf = document.root<Shelf>();
  for (auto step = steps.rbegin(); step != steps.rend(); ++step)
  {
    ASSERT_TRUE(treeOf(shelf).equal(step->after));
    ASSERT_TRUE(document.execute_backward(step->tx)) << step->log;
    ASSERT_TRUE(treeOf(shelf).equal(step->before)) << step->log;
    document.commit();
  }
  EXPECT_TRUE(treeOf(shelf).equal(treeOf(replica.root<Shelf>()))) << "back at the untouched state";
}

TEST_P(ContainerScripts, UndoneBeforeTheCommitEveryChangeLeavesNothing)
{
  SCOPED_TRACE(describe(GetParam()));
  auto steps = runScript(GetParam(), document);
  Shelf& copy = replica.root<Shelf>();
  for (size_t i = 0; i < steps.size(); ++i)
  {
    flip::Transaction tx = steps[i].tx;
    ASSERT_TRUE(replica.execute_forward(tx));
    // Taken back before the commit: removed entries come back and moves relocate.
    ASSERT_TRUE(replica.execute_backward(tx)) << "commit " << i << ":\n" << steps[i].log;
    ASSERT_TRUE(treeOf(copy).equal(steps[i].before)) << "commit " << i << ":\n" << steps[i].log;
    EXPECT_TRUE(replica.commit().empty()) << "commit " << i << ":\n" << steps[i].log;
    ASSERT_TRUE(replica.execute_forward(tx));
    replica.commit();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ContainerScripts, ::testing::ValuesIn(kSeeds));

} // namespace
