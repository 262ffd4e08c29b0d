#include "BookModel.h"
#include "TestModel.h"
#include "flip/Transaction.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace flip_test;

TEST_F(Books, TextsRecordsAndBytesReachAReplicaThroughTheByteFormAndUndoBack)
{
  book.mTitle = "Overture";
  book.mPoints = std::vector<Point>{{0.5, 1}, {1.25, 2}};
  book.mNumbers = std::vector<uint64_t>{1, 2};
  book.mData = Bytes{0, 255};
  const flip::Transaction tx = document.commit("Write");
  EXPECT_EQ(tx.opcodes().size(), 4u);

  replay(tx);
  EXPECT_EQ(copy.mTitle, "Overture");
  EXPECT_EQ(copy.mPoints.value(), (std::vector<Point>{{0.5, 1}, {1.25, 2}}));
  EXPECT_EQ(copy.mNumbers.value(), (std::vector<uint64_t>{1, 2}));
  EXPECT_EQ(copy.mData, (Bytes{0, 255}));

  flip::Transaction undo = tx;
  ASSERT_TRUE(document.execute_backward(undo, true));
  document.commit();
  EXPECT_EQ(book.mTitle, "");
  EXPECT_TRUE(book.mPoints.value().empty());
  EXPECT_TRUE(book.mNumbers.value().empty());
  EXPECT_TRUE(book.mData.empty());

  ASSERT_TRUE(document.execute_forward(undo, true));
  document.commit();
  EXPECT_EQ(book.mTitle, "Overture");
  EXPECT_EQ(book.mPoints.value().back(), (Point{1.25, 2}));
}

TEST_F(Books, ARecordListIsItsRecordsOneAfterTheOtherWithoutACount)
{
  book.mNumbers = std::vector<uint64_t>{1, 2};
  EXPECT_EQ(static_cast<const flip::Blob&>(book.mNumbers).value(),
            (Bytes{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2}));
  book.mPoints = std::vector<Point>{{1.0, 7}};
  EXPECT_EQ(static_cast<const flip::Blob&>(book.mPoints).value(), (Bytes{0x3f, 0xf0, 0, 0, 0, 0, 0, 0, 7}));
}

TEST_F(Books, ReplaceReencodesTheListOnceAndAnEmptyReplaceChangesNothing)
{
  book.mNumbers = std::vector<uint64_t>{1, 2, 3, 4};
  document.commit();

  const std::vector<uint64_t> none;
  book.mNumbers.replace(book.mNumbers.value().begin(), book.mNumbers.value().begin(), none.begin(), none.end());
  EXPECT_FALSE(book.mNumbers.changed());
  EXPECT_TRUE(document.commit().empty());

  const std::vector<uint64_t> middle{9, 8, 7};
  const auto& list = book.mNumbers.value();
  book.mNumbers.replace(list.begin() + 1, list.begin() + 3, middle.begin(), middle.end());
  EXPECT_EQ(book.mNumbers.value(), (std::vector<uint64_t>{1, 9, 8, 7, 4}));
  EXPECT_EQ(flip::Vector<uint64_t>::make_vector(static_cast<const flip::Blob&>(book.mNumbers).value()),
            book.mNumbers.value());
  EXPECT_EQ(book.mNumbers.before(), (std::vector<uint64_t>{1, 2, 3, 4}));
  EXPECT_EQ(document.commit().opcodes().size(), 1u);
}

TEST_F(Books, ABlobSetAndSetBackEndsWithTheCountsItStartedWith)
{
  book.mData = Bytes{1, 2};
  document.commit();
  const int count = book.impl_get_total_modification_cnt();

  book.mData = Bytes{3};
  EXPECT_TRUE(book.mData.changed());
  EXPECT_EQ(book.impl_get_total_modification_cnt(), count + 1);
  book.mData = Bytes{1, 2};
  EXPECT_FALSE(book.mData.changed());
  EXPECT_EQ(book.impl_get_total_modification_cnt(), count);
  EXPECT_TRUE(document.commit().empty());
}

TEST_F(Books, AStringShowsItsPreviousTextUntilTheCommitAndRevertBringsItBack)
{
  book.mTitle = "abc";
  document.commit();
  book.mTitle = std::string("abd");
  EXPECT_EQ(book.mTitle.value(), "abd");
  EXPECT_EQ(book.mTitle.before(), "abc");
  book.revert();
  EXPECT_EQ(book.mTitle.value(), "abc");
  EXPECT_FALSE(book.mTitle.changed());

  book.mTitle = "abd";
  onCommit = [](Book& b) { EXPECT_EQ(b.mTitle.before(), "abc"); };
  document.commit();
  EXPECT_EQ(book.mTitle.before(), "abd");
}

TEST_F(Books, AStringAndARecordListShowEveryNewValueAfterTheyWereRead)
{
  book.mTitle = "abc";
  EXPECT_EQ(book.mTitle.value(), "abc");
  EXPECT_EQ(book.mTitle.value(), "abc");
  book.mTitle = "abd";
  EXPECT_EQ(book.mTitle.value(), "abd");

  book.mNumbers = std::vector<uint64_t>{};
  EXPECT_TRUE(book.mNumbers.value().empty());
  book.mNumbers = std::vector<uint64_t>{5};
  EXPECT_EQ(book.mNumbers.value(), (std::vector<uint64_t>{5}));
}

TEST_F(Books, AnObserverAttachedLaterSeesCommittedBytesAsChanged)
{
  book.mData = Bytes{1};
  book.mTitle = "kept";
  document.commit();
  EXPECT_FALSE(book.mData.changed());

  int calls = 0;
  flip::DocumentObserverLambda<Book> late(
      [&](Book& b)
      {
        if (!b.added())
          return;
        ++calls;
        EXPECT_TRUE(b.mData.changed());
        EXPECT_TRUE(b.mTitle.changed());
      });
  document.impl_add(late);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(book.mData.changed());
  document.impl_remove(late);
}

TEST_F(Books, AStringAndABlobOfTheSameBytesMakeTheSameOpcode)
{
  book.mTitle = "ab";
  book.mData = Bytes{'a', 'b'};
  const flip::Transaction tx = document.commit();
  ASSERT_EQ(tx.opcodes().size(), 2u);
  const flip::Opcode& data = tx.opcodes().front();
  const flip::Opcode& title = tx.opcodes().back();
  EXPECT_EQ(data.kind(), flip::Opcode::blob_set);
  EXPECT_EQ(title.kind(), flip::Opcode::blob_set);
  EXPECT_EQ(title.after().blob_value, data.after().blob_value);
  EXPECT_EQ(&book.mTitle.get_class(), &book.mData.get_class());
  EXPECT_STREQ(book.mTitle.get_class().name(), "flip.Blob");
}

TEST_F(Books, CopyAssigningABlobTakesTheUndoFlagUnlikeAnInt)
{
  flip::Blob outOfUndo(Bytes{1});
  outOfUndo.disable_in_undo();
  flip::Blob blob;
  blob = outOfUndo;
  EXPECT_FALSE(blob.is_in_undo_enabled());
  EXPECT_EQ(blob, (Bytes{1}));

  flip::Int number(1);
  number.disable_in_undo();
  flip::Int other;
  other = number;
  EXPECT_TRUE(other.is_in_undo_enabled());
}

TEST(ByteValueClasses, TheClassesOfBlobsAndStringsCopyTheirBytesIntoNewValues)
{
  const flip::String title("score");
  std::unique_ptr<flip::Type> text(flip::Class<flip::String>::use().impl_copy_ctor(title));
  EXPECT_EQ(dynamic_cast<flip::String&>(*text), "score");
  std::unique_ptr<flip::Type> bytes(flip::Class<flip::Blob>::use().impl_copy_ctor(title));
  EXPECT_EQ(dynamic_cast<flip::Blob&>(*bytes), (Bytes{'s', 'c', 'o', 'r', 'e'}));
  EXPECT_THROW(flip::Class<flip::String>::use().impl_copy_ctor(flip::Blob()), std::bad_cast);
}

using BooksDeathTest = Books;

TEST_F(BooksDeathTest, TextOfARemovedObjectCanStillBeSetButItsBytesCannot)
{
  book.impl_remove();
  book.mTitle = "gone";
  VANTREL_EXPECT_ASSERTION_DEATH(book.mData = Bytes{1}, fatalIn("modules/flip/src/Blob"));
  VANTREL_EXPECT_ASSERTION_DEATH((void)book.mTitle.value(), fatalIn("modules/flip/src/String"));
}

TEST_F(BooksDeathTest, ChangingABlobWhileObserversRunIsFatal)
{
  book.mTitle = "x";
  onCommit = [](Book& b) { b.mData = Bytes{1}; };
  VANTREL_EXPECT_ASSERTION_DEATH(document.commit(), fatalIn("modules/flip/src/Blob"));
}

TEST_F(Books, BytesThatAreNotWholeRecordsAreRefusedWhenTheListIsRead)
{
  struct Case
  {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"a record cut short", {0x3f, 0xf0, 0, 0, 0, 0, 0, 0}},
      {"a whole record and a stray byte", {0x3f, 0xf0, 0, 0, 0, 0, 0, 0, 1, 2}},
      {"a NaN", {0x7f, 0xf8, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::Transaction tx;
    tx.push_blob_set(book.mPoints.ref(), flip::Opcode::in_undo, static_cast<const flip::Blob&>(book.mPoints).value(),
                     c.bytes);
    ASSERT_TRUE(document.execute_forward(tx)) << "the bytes themselves are a valid blob";
    EXPECT_THROW((void)book.mPoints.value(), std::runtime_error);
    EXPECT_THROW(flip::Vector<Point>::make_vector(c.bytes), std::runtime_error);
    document.revert();
    EXPECT_TRUE(book.mPoints.value().empty());
  }
}

// A record whose stream form is empty.
struct Nothing
{
  void write(flip::StreamBinOut&) const {}
  void read(flip::StreamBinIn&) {}
};

TEST(VectorRecords, BytesUnderRecordsThatReadNothingAreRefusedInsteadOfReadForever)
{
  EXPECT_TRUE(flip::Vector<Nothing>::make_vector({}).empty());
  EXPECT_THROW(flip::Vector<Nothing>::make_vector({1}), std::runtime_error);
}

TEST_F(Books, TreeNodesOfAnotherKindAreRefusedBeforeAnythingChanges)
{
  flip::BackEndIR::Type node;
  node.type_name = "flip.Int";
  EXPECT_THROW(book.mTitle.impl_read(node), std::runtime_error);
  EXPECT_THROW(book.mMark.impl_read(node), std::runtime_error);
  EXPECT_THROW(book.mPing.impl_read(node), std::runtime_error);

  node.type_name = "flip.Blob";
  node.value.blob_value = Bytes{'h', 'i'};
  book.mTitle.impl_read(node);
  EXPECT_EQ(book.mTitle, "hi");
  node.type_name = "flip.ObjectRef";
  node.value.ref_value = book.mSecond.ref();
  book.mMark.impl_read(node);
  EXPECT_EQ(book.mMark.value(), &book.mSecond);
}

TEST_F(Books, AReferenceFollowsItsObjectToAReplicaAndBackThroughUndo)
{
  book.mMark = &book.mFirst;
  replay(document.commit());
  EXPECT_EQ(book.mMark.value(), &book.mFirst);
  EXPECT_EQ(copy.mMark.value(), &copy.mFirst);

  book.mMark = &book.mSecond;
  flip::Transaction tx = document.commit();
  EXPECT_EQ(book.mMark.before(), &book.mSecond);
  ASSERT_TRUE(document.execute_backward(tx, true));
  EXPECT_EQ(book.mMark.value(), &book.mFirst);
  EXPECT_EQ(book.mMark.before(), &book.mSecond);
  document.commit();

  book.mMark = nullptr;
  EXPECT_EQ(book.mMark.value(), nullptr);
  book.mMark = nullptr;
  EXPECT_EQ(document.commit().opcodes().size(), 1u);
  EXPECT_TRUE(document.commit().empty()) << "null on null changes nothing";
}

TEST_F(Books, AReferenceReadsNullOnceItsObjectIsReleasedAndFindsItWhenItIsMadeAgain)
{
  const flip::ClassBase& pageClass = flip::Class<Page>::use();
  const flip::Ref pageRef = flip::Ref::make(7, 1, 1);
  flip::Type* page = pageClass.impl_create(document, pageRef);
  book.mMark = dynamic_cast<Page*>(page);
  document.commit();
  EXPECT_EQ(book.mMark.value(), page);

  // What the commit of an erase does to the element, and its undo to a new one.
  pageClass.impl_release(page, document);
  EXPECT_EQ(book.mMark.get(), pageRef) << "the reference keeps its Ref";
  EXPECT_EQ(book.mMark.value(), nullptr);
  page = pageClass.impl_create(document, pageRef);
  EXPECT_EQ(book.mMark.value(), page);
  pageClass.impl_release(page, document);
}

TEST_F(Books, AReferenceToAnObjectOfAnotherClassReadsNull)
{
  flip::Transaction tx;
  tx.push_object_ref_set(book.mMark.ref(), flip::Opcode::in_undo, flip::Ref::null, book.mFirst.mNumber.ref());
  ASSERT_TRUE(document.execute_forward(tx));
  EXPECT_EQ(book.mMark.get(), book.mFirst.mNumber.ref());
  EXPECT_EQ(book.mMark.value(), nullptr);
}

TEST_F(BooksDeathTest, AReferenceToAnUnboundObjectIsFatal)
{
  Page loose;
  VANTREL_EXPECT_ASSERTION_DEATH(book.mMark = &loose, fatalIn("modules/flip/include/flip/ObjectRef"));
}

} // namespace
