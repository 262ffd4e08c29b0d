#pragma once

// A model for edit scripts: a Sheet root holds rows of cells, nested two
// levels deep, with a Bool, an Int, a Float and an Enum in every cell, and a
// walk that lists every scalar of a tree with its current value.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/DataModel.h"
#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Int.h"
#include "flip/Object.h"

#include <cstdint>
#include <ostream>
#include <variant>
#include <vector>

namespace flip_test
{

enum class Mood
{
  calm,
  tense,
  wild,
  quiet,
};

class Cell : public flip::Object
{
public:
  flip::Bool mOn;
  flip::Int mCount;
  flip::Float mLevel;
  flip::Enum<Mood> mMood;
};

class Row : public flip::Object
{
public:
  Cell mCells[3];
  flip::Int mIndex;
};

class Sheet : public flip::Object
{
public:
  Row mRows[3];
  Cell mCell;
  flip::Bool mLocked;
};

struct SheetModel
{
};

inline const flip::DataModelBase& sheetModel()
{
  using Model = flip::DataModel<SheetModel>;
  if (!Model::has<Sheet>())
  {
    Model::version("sheet.rev.1");
    flip::EnumClass<Mood>::declare()
        .name("sheet.Mood")
        .enumerator<Mood::calm>("calm")
        .enumerator<Mood::tense>("tense")
        .enumerator<Mood::wild>("wild")
        .enumerator<Mood::quiet>("quiet");
    Model::add<Mood>();
    flip::Class<Cell>::declare()
        .name("sheet.Cell")
        .member<flip::Bool, &Cell::mOn>("mOn")
        .member<flip::Int, &Cell::mCount>("mCount")
        .member<flip::Float, &Cell::mLevel>("mLevel")
        .member<flip::Enum<Mood>, &Cell::mMood>("mMood");
    Model::add<Cell>();
    flip::Class<Row>::declare()
        .name("sheet.Row")
        .member<Cell[3], &Row::mCells>("mCells")
        .member<flip::Int, &Row::mIndex>("mIndex");
    Model::add<Row>();
    flip::Class<Sheet>::declare()
        .name("sheet.Sheet")
        .member<Row[3], &Sheet::mRows>("mRows")
        .member<Cell, &Sheet::mCell>("mCell")
        .member<flip::Bool, &Sheet::mLocked>("mLocked");
    Model::add<Sheet>();
  }
  return Model::use();
}

using ScalarState = std::variant<bool, int64_t, double>;

// Every scalar under `value`, depth first, in declared order.
inline void collectScalars(flip::Type& value, std::vector<flip::Type*>& scalars)
{
  if (auto* object = dynamic_cast<flip::Object*>(&value))
  {
    for (const auto& member : object->get_class().members())
      collectScalars(member.representative.from(*object), scalars);
    return;
  }
  scalars.push_back(&value);
}

inline std::vector<flip::Type*> scalarsOf(flip::Object& root)
{
  std::vector<flip::Type*> scalars;
  collectScalars(root, scalars);
  return scalars;
}

inline ScalarState currentOf(const flip::Type& value)
{
  if (auto* b = dynamic_cast<const flip::Bool*>(&value))
    return b->value();
  if (auto* i = dynamic_cast<const flip::Int*>(&value))
    return i->value();
  if (auto* f = dynamic_cast<const flip::Float*>(&value))
    return f->value();
  return dynamic_cast<const flip::EnumBase&>(value).get();
}

inline ScalarState beforeOf(const flip::Type& value)
{
  if (auto* b = dynamic_cast<const flip::Bool*>(&value))
    return b->before();
  if (auto* i = dynamic_cast<const flip::Int*>(&value))
    return i->before();
  if (auto* f = dynamic_cast<const flip::Float*>(&value))
    return f->before();
  return dynamic_cast<const flip::EnumBase&>(value).get_before();
}

// The state of a whole tree: every scalar's current value, in walk order.
inline std::vector<ScalarState> snapshot(flip::Object& root)
{
  std::vector<ScalarState> states;
  for (flip::Type* value : scalarsOf(root))
    states.push_back(currentOf(*value));
  return states;
}

} // namespace flip_test
