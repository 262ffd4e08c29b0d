#pragma once

// A schema of byte values, references and messages: a Book root with a blob,
// a title, vectors of records and of numbers, a reference to a page, two
// nested pages and messages of several argument lists.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "flip/Int.h"
#include "flip/Message.h"
#include "flip/Object.h"
#include "flip/ObjectRef.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/Vector.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace flip_test
{

// A plain record with its own stream form: a 64-bit float and a byte.
struct Point
{
  double time = 0.0;
  uint8_t kind = 0;

  void write(flip::StreamBinOut& stream) const { stream << time << kind; }
  void read(flip::StreamBinIn& stream) { stream >> time >> kind; }
  bool operator==(const Point&) const = default;
};

class Page : public flip::Object
{
public:
  flip::Int mNumber;
};

class Book : public flip::Object
{
public:
  flip::Blob mData;
  flip::String mTitle;
  flip::Vector<Point> mPoints;
  flip::Vector<uint64_t> mNumbers;
  flip::ObjectRef<Page> mMark;
  Page mFirst;
  Page mSecond;
  flip::Message<bool> mTrigger;
  flip::Message<int, float, double> mNote;
  flip::Message<> mPing;
  flip::Message<flip::Ref> mScene;
};

struct BookModel
{
};

inline const flip::DataModelBase& bookModel()
{
  using Model = flip::DataModel<BookModel>;
  if (!Model::has<Book>())
  {
    Model::version("book.rev.1");
    flip::Class<Page>::declare().name("test.Page").member<flip::Int, &Page::mNumber>("mNumber");
    Model::add<Page>();
    flip::Class<Book>::declare()
        .name("test.Book")
        .member<flip::Blob, &Book::mData>("mData")
        .member<flip::String, &Book::mTitle>("mTitle")
        .member<flip::Vector<Point>, &Book::mPoints>("mPoints")
        .member<flip::Vector<uint64_t>, &Book::mNumbers>("mNumbers")
        .member<flip::ObjectRef<Page>, &Book::mMark>("mMark")
        .member<Page, &Book::mFirst>("mFirst")
        .member<Page, &Book::mSecond>("mSecond")
        .member<flip::Message<bool>, &Book::mTrigger>("mTrigger")
        .member<flip::Message<int, float, double>, &Book::mNote>("mNote")
        .member<flip::Message<>, &Book::mPing>("mPing")
        .member<flip::Message<flip::Ref>, &Book::mScene>("mScene");
    Model::add<Book>();
  }
  return Model::use();
}

using Bytes = std::vector<uint8_t>;

// An original document and a replica of another user, each with an observer.
class Books : public ::testing::Test
{
protected:
  Books()
      : document(bookModel(), observer, 1, 0, 1), replica(bookModel(), replicaObserver, 2, 0, 1),
        book(document.root<Book>()), copy(replica.root<Book>())
  {
  }

  // The observers see the tree removed when the documents go; the tests' hooks
  // are not meant for that.
  ~Books() override
  {
    onCommit = nullptr;
    onReplicaCommit = nullptr;
  }

  // Hands a transaction to the replica through its byte form and commits it there.
  void replay(const flip::Transaction& tx)
  {
    flip::Transaction received(tx.serialize());
    ASSERT_TRUE(replica.execute_forward(received));
    replica.commit();
  }

  flip::DocumentObserverLambda<Book> observer{[this](Book& b)
                                              {
                                                if (onCommit)
                                                  onCommit(b);
                                              }};
  flip::DocumentObserverLambda<Book> replicaObserver{[this](Book& b)
                                                     {
                                                       if (onReplicaCommit)
                                                         onReplicaCommit(b);
                                                     }};
  std::function<void(Book&)> onCommit;
  std::function<void(Book&)> onReplicaCommit;
  flip::Document document;
  flip::Document replica;
  Book& book;
  Book& copy;
};

} // namespace flip_test
