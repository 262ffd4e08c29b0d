#include "vantrel/flip_model/FScene.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FScene::FScene(flip::Default& tag) : mLabel(tag, false) {}

void FScene::declare()
{
  flip::Class<FScene>::declare().name("sorn.Scene").member<FLabel, &FScene::mLabel>("mLabel");
}

} // namespace vantrel::flip_model
