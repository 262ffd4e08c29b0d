#pragma once

// What the fuzz targets run on each input, shared with the test that replays
// the committed corpus. Each answers false when it finds an inconsistency;
// a crash, a leak or an abort is found by the sanitizers. (Enum.h, Message.h
// and ObjectRef.h are here for clang, which wants those classes complete
// where the model's class descriptions are made.)

#include "../tests/ContainerModel.h"
#include "flip/BackEndBinary.h"
#include "flip/BackEndIR.h"
#include "flip/BackEndMlCodec.h"
#include "flip/DataConsumerMemory.h"
#include "flip/DataProviderMemory.h"
#include "flip/Document.h"
#include "flip/Enum.h"
#include "flip/Message.h"
#include "flip/ObjectRef.h"
#include "flip/Ref.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/Transaction.h"
#include "flip/Vector.h"
#include "flip/detail/MessagePayload.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace flip_fuzz
{

inline bool read_tree(const std::vector<uint8_t>& bytes, flip::BackEndIR& tree)
{
  tree.register_backend<flip::BackEndBinary>();
  flip::DataProviderMemory provider(bytes);
  return tree.read(provider);
}

inline std::vector<uint8_t> write_tree(const flip::BackEndIR& tree)
{
  std::vector<uint8_t> bytes;
  flip::DataConsumerMemory consumer(bytes);
  tree.write<flip::BackEndBinary>(consumer);
  return bytes;
}

template <class T>
void insert_at_both_ends(flip::Array<T>& array)
{
  array.emplace(array.begin());
  array.emplace(array.end());
}

// A tree as a peer's document of the containers' test model (Shelf): read
// into a document, which refuses it and stays as it was, or commits it. Then
// elements go in at both ends of every array, as a user's edits would, and
// undoing that edit gives back the document that was read.
inline bool commit_and_edit(const flip::BackEndIR& tree)
{
  flip::Document document(flip_test::shelfModel(), 1, 0, 1);
  try
  {
    document.read(tree);
  }
  catch (const std::runtime_error&)
  {
    return !document.has_uncommitted_changes();
  }
  document.commit();
  const flip::BackEndIR committed = document.write();

  flip_test::Shelf& shelf = document.root<flip_test::Shelf>();
  for (flip_test::Box& box : shelf.mBoxes)
    insert_at_both_ends(box.mItems);
  insert_at_both_ends(shelf.mList);
  insert_at_both_ends(shelf.mOther);
  insert_at_both_ends(shelf.mBoxes);
  insert_at_both_ends(shelf.mSpecials);
  flip::Transaction edit = document.commit();
  if (!document.execute_backward(edit))
    return false;
  document.commit();
  return document.write().equal(committed);
}

// Bytes as a binary document from a peer: refused, or read into a tree that
// writes and reads back as the same tree in the same bytes, and that a
// document refuses or takes and goes on editing.
inline bool read_binary_document(const uint8_t* data, size_t size)
{
  flip::BackEndIR tree;
  if (!read_tree(std::vector<uint8_t>(data, data + size), tree))
    return true;
  const std::vector<uint8_t> written = write_tree(tree);
  flip::BackEndIR again;
  if (!read_tree(written, again))
    return false;
  return again.equal(tree) && again.version == tree.version && write_tree(again) == written && commit_and_edit(tree);
}

// Bytes through every encoder and back; bytes as text through every decoder,
// which refuses it or gives bytes that survive encoding and decoding again.
inline bool decode_texts(const uint8_t* data, size_t size)
{
  using Codec = flip::BackEndMlCodec;
  const std::vector<uint8_t> bytes(data, data + size);
  if (Codec::decode_base64(Codec::encode_base64_bare(bytes)) != bytes
      || Codec::decode_hexadecimal(Codec::encode_hexadecimal_bare(bytes)) != bytes
      || Codec::decode_escaped_ascii(Codec::encode_escaped_ascii_bare(bytes)) != bytes)
    return false;

  const std::string text(bytes.begin(), bytes.end());
  struct Form
  {
    std::vector<uint8_t> (*decode)(const std::string&);
    std::string (*encode)(const std::vector<uint8_t>&);
  };
  const Form forms[] = {
      {Codec::decode_base64, Codec::encode_base64_bare},
      {Codec::decode_hexadecimal, Codec::encode_hexadecimal_bare},
      {Codec::decode_escaped_ascii, Codec::encode_escaped_ascii_bare},
  };
  for (const auto& form : forms)
  {
    std::vector<uint8_t> decoded;
    try
    {
      decoded = form.decode(text);
    }
    catch (const std::runtime_error&)
    {
      continue;
    }
    if (form.decode(form.encode(decoded)) != decoded)
      return false;
  }
  return true;
}

// A record made of every stream form that record lists and message arguments use.
struct Record
{
  double time = 0.0;
  uint8_t kind = 0;
  bool on = false;
  int32_t number = 0;
  float level = 0.0f;
  uint64_t count = 0;
  flip::Ref ref;

  void write(flip::StreamBinOut& stream) const
  {
    stream << time << kind << on << number << level << count;
    ref.write(stream);
  }

  void read(flip::StreamBinIn& stream)
  {
    stream >> time >> kind >> on >> number >> level >> count;
    ref.read(stream);
  }
};

// Bytes as a record list and as a message payload from a peer: refused when
// read, or decoded into values that encode back into the same bytes.
inline bool decode_payloads(const uint8_t* data, size_t size)
{
  const std::vector<uint8_t> bytes(data, data + size);
  bool consistent = true;
  try
  {
    std::vector<uint8_t> again;
    flip::StreamBinOut stream(again);
    for (const Record& record : flip::Vector<Record>::make_vector(bytes))
      record.write(stream);
    consistent = again == bytes;
  }
  catch (const std::runtime_error&)
  {
  }

  try
  {
    const auto [on, number, level, time, ref] =
        flip::detail::unpack_arguments<bool, int, float, double, flip::Ref>(bytes);
    consistent = consistent && flip::detail::pack_arguments(on, number, level, time, ref) == bytes;
  }
  catch (const std::runtime_error&)
  {
  }
  return consistent;
}

} // namespace flip_fuzz
