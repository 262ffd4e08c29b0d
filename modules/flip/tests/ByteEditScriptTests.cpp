// Seeded edit scripts over byte values and references: every commit replays on
// a replica through its byte form, and undoing every commit in reverse order
// brings both documents back to their empty start.

#include "BookModel.h"
#include "flip/Transaction.h"

#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace flip_test;

struct State
{
  std::string title;
  std::vector<Point> points;
  std::vector<uint64_t> numbers;
  Bytes data;
  flip::Ref mark;
  bool operator==(const State&) const = default;
};

void PrintTo(const State& state, std::ostream* out)
{
  *out << "State{title: \"" << state.title << "\", points: " << state.points.size()
       << ", numbers: " << state.numbers.size() << ", data: " << state.data.size() << ", mark: " << state.mark.count()
       << "}";
}

State stateOf(const Book& book)
{
  return {book.mTitle.value(), book.mPoints.value(), book.mNumbers.value(), book.mData.value(), book.mMark.get()};
}

void randomEdit(std::mt19937& random, Book& book)
{
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const int edits = pick(5);
  for (int i = 0; i < edits; ++i)
  {
    switch (pick(6))
    {
    case 0:
      book.mTitle = std::string(static_cast<size_t>(pick(3)), static_cast<char>('a' + pick(2)));
      break;
    case 1:
    {
      const auto& points = book.mPoints.value();
      const auto first = static_cast<size_t>(pick(static_cast<int>(points.size()) + 1));
      const auto last = first + static_cast<size_t>(pick(static_cast<int>(points.size() - first) + 1));
      std::vector<Point> source(static_cast<size_t>(pick(3)));
      for (auto& point : source)
        point = {pick(4) * 0.5, static_cast<uint8_t>(pick(3))};
      book.mPoints.replace(points.begin() + first, points.begin() + last, source.begin(), source.end());
      break;
    }
    case 2:
      book.mNumbers = std::vector<uint64_t>(static_cast<size_t>(pick(3)), static_cast<uint64_t>(pick(3)));
      break;
    case 3:
      book.mData = Bytes(static_cast<size_t>(pick(3)), static_cast<uint8_t>(pick(256)));
      break;
    case 4:
    {
      Page* const targets[] = {nullptr, &book.mFirst, &book.mSecond};
      book.mMark = targets[pick(3)];
      break;
    }
    default:
      book.mTrigger.send(pick(2) == 0);
      break;
    }
  }
}

TEST(ByteEditScripts, ReplicasFollowEveryCommitAndUndoingAllReturnsToTheStart)
{
  for (const uint32_t seed : {1u, 7u, 42u, 2024u, 99991u})
  {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    flip::Document document(bookModel(), 1, 0, 1);
    flip::Document replica(bookModel(), 2, 0, 1);
    Book& book = document.root<Book>();
    Book& copy = replica.root<Book>();
    const State start = stateOf(book);

    std::vector<flip::Transaction> history;
    for (int i = 0; i < 30; ++i)
    {
      randomEdit(random, book);
      const State edited = stateOf(book);
      flip::Transaction tx = document.commit();
      EXPECT_EQ(stateOf(book), edited);
      flip::Transaction received(tx.serialize());
      ASSERT_TRUE(replica.execute_forward(received));
      replica.commit();
      ASSERT_EQ(stateOf(copy), edited) << "commit " << i;
      history.push_back(tx);
    }

    for (auto it = history.rbegin(); it != history.rend(); ++it)
    {
      ASSERT_TRUE(document.execute_backward(*it, true));
      document.commit();
      flip::Transaction received(it->serialize());
      ASSERT_TRUE(replica.execute_backward(received, true));
      replica.commit();
    }
    EXPECT_EQ(stateOf(book), start);
    EXPECT_EQ(stateOf(copy), start);
  }
}

} // namespace
