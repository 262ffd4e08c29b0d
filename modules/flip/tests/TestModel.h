#pragma once

// A small document schema shared by the tests: Root holds a Node, which holds
// a Leaf, scalars of every kind and an enum.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/DataModel.h"
#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Int.h"
#include "flip/Object.h"
#include "flip/detail/DocumentBase.h"

#include <gtest/gtest.h>

namespace flip_test
{

enum class Color
{
  red,
  green,
  blue,
};

class Leaf : public flip::Object
{
public:
  flip::Int mInt;
  flip::Float mFloat;
  flip::Bool mBool;
};

class Node : public flip::Object
{
public:
  flip::Int mCount;
  Leaf mLeaf;
  flip::Enum<Color> mColor;
};

class Root : public flip::Object
{
public:
  Node mNode;
  flip::Int mValue;
};

struct RootModel
{
};

// The declaration flow of a model: once its root class is in, it was declared.
inline void declareRootModel()
{
  using Model = flip::DataModel<RootModel>;
  if (Model::has<Root>())
    return;
  Model::version("test.rev.1");
  flip::EnumClass<Color>::declare()
      .name("test.Color")
      .enumerator<Color::red>("red")
      .enumerator<Color::green>("green")
      .enumerator<Color::blue>("blue");
  Model::add<Color>();
  flip::Class<Leaf>::declare()
      .name("test.Leaf")
      .member<flip::Int, &Leaf::mInt>("mInt")
      .member<flip::Float, &Leaf::mFloat>("mFloat")
      .member<flip::Bool, &Leaf::mBool>("mBool");
  Model::add<Leaf>();
  flip::Class<Node>::declare()
      .name("test.Node")
      .member<flip::Int, &Node::mCount>("mCount")
      .member<Leaf, &Node::mLeaf>("mLeaf")
      .member<flip::Enum<Color>, &Node::mColor>("mColor");
  Model::add<Node>();
  flip::Class<Root>::declare()
      .name("test.Root")
      .member<Node, &Root::mNode>("mNode")
      .member<flip::Int, &Root::mValue>("mValue");
  Model::add<Root>();
}

inline const flip::DataModelBase& rootModel()
{
  declareRootModel();
  return flip::DataModel<RootModel>::use();
}

// A document over the test model whose root is present and synchronised.
class DocumentFixture : public ::testing::Test
{
protected:
  DocumentFixture() : document(rootModel(), 1, 2), root(document.root<Root>())
  {
    root.impl_add();
    root.impl_synchronize();
  }

  flip::DocumentBase document;
  Root& root;
};

// Death tests match the fatal report of the framework's source file.
inline std::string fatalIn(const std::string& source)
{
  return "ASSERT 'false': expression failed in file '" + source + ":[0-9]+'";
}

} // namespace flip_test
