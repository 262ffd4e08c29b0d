// The transport's messages: their bytes, a round trip of every kind, and the
// refusal of whatever a peer may send that does not read. Client errors in
// their stream form.

#include "FlipTestHelpers.h"
#include "detail/Codec.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using flip::Codec;

void append(Bytes& bytes, uint64_t number, size_t width)
{
  for (size_t i = width; i-- > 0;)
    bytes.push_back(static_cast<uint8_t>(number >> (8 * i)));
}

void appendText(Bytes& bytes, const std::string& text)
{
  bytes.insert(bytes.end(), text.begin(), text.end());
}

template <class Encode>
Bytes encoded(Encode encode)
{
  Bytes bytes;
  flip::StreamBinOut stream(bytes);
  encode(stream);
  return bytes;
}

using flip_test::bytesOf;

TEST(Codec, AGreetWithEmptyTextsIsThirtySixBytes)
{
  const Bytes bytes = encoded([](auto& out) { Codec::encode_greet(out, "", 0x1122, 0x3344, ""); });
  Bytes expected;
  appendText(expected, "helo");
  append(expected, 0, 8);
  append(expected, 0x1122, 8);
  append(expected, 0x3344, 8);
  append(expected, 0, 8);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), 36u);
}

TEST(Codec, ASignalWithEmptyDataEndsWithAZeroCount)
{
  const flip::SignalData signal(12, flip::Ref::make(1, 2, 3), 7, {});
  const Bytes bytes = encoded([&](auto& out) { Codec::encode_signal(out, signal); });
  Bytes expected;
  appendText(expected, "sig ");
  append(expected, 12, 4);
  for (const uint64_t number : {1, 2, 3})
    append(expected, number, 8);
  append(expected, 7, 4);
  append(expected, 0, 8);
  EXPECT_EQ(bytes, expected);
}

TEST(Codec, TagsReadAsTheirLetters)
{
  const std::pair<Codec::Msg, const char*> tags[] = {
      {Codec::Msg::greet, "helo"},        {Codec::Msg::session, "sess"},   {Codec::Msg::backend, "bbin"},
      {Codec::Msg::tx, "tx  "},           {Codec::Msg::tx_ack, "txak"},    {Codec::Msg::tx_deny, "txdn"},
      {Codec::Msg::tx_local, "locl"},     {Codec::Msg::tx_squash, "sqsh"}, {Codec::Msg::signal, "sig "},
      {Codec::Msg::client_error, "errc"},
  };
  for (const auto& [msg, letters] : tags)
  {
    SCOPED_TRACE(letters);
    Bytes bytes;
    appendText(bytes, letters);
    flip::StreamBinIn in(bytes);
    EXPECT_EQ(Codec::decode_msg(in), msg);
    EXPECT_TRUE(in.is_eos());
  }
}

// One message of each kind: how it is encoded, and a check that the decoded
// value is the encoded one.
struct Kind
{
  const char* name;
  Codec::Msg msg;
  std::function<void(flip::StreamBinOut&)> encode;
  std::function<void(flip::StreamBinIn&)> decodeAndCheck;
};

std::vector<Kind> everyKind()
{
  const flip::Transaction tx = flip_test::labelledTransaction();
  const Bytes txBytes = tx.serialize();
  const flip::TxId id(5, 6, 7);
  const flip::TxIdRange range(5, 6, 7, 9);
  const flip::SignalData signal(12, flip::Ref::make(1, 2, 3), 7, {9, 8});
  const flip::ClientError error(flip::ClientError::Type::incompatible_data_model, "sorn.rev.1");
  const flip::SessionData session = flip_test::fullSession();
  const flip::BackEndIR tree = session.tree;
  return {
      {"greet", Codec::Msg::greet, [](auto& out) { Codec::encode_greet(out, "sorn.rev.1", 8, 9, "meta"); },
       [](auto& in) {
         EXPECT_EQ(Codec::decode_greet(in), (Codec::Greet{"sorn.rev.1", 8, 9, "meta"}));
       }},
      {"session", Codec::Msg::session, [=](auto& out) { Codec::encode_session(out, session); },
       [=](auto& in) { EXPECT_EQ(bytesOf(Codec::decode_session(in)), bytesOf(session)); }},
      {"backend", Codec::Msg::backend, [=](auto& out) { Codec::encode_backend(out, tree); },
       [=](auto& in) { EXPECT_EQ(flip_test::binaryOf(Codec::decode_backend(in)), flip_test::binaryOf(tree)); }},
      {"tx", Codec::Msg::tx, [=](auto& out) { Codec::encode_tx(out, tx); },
       [=](auto& in) { EXPECT_EQ(Codec::decode_tx(in).serialize(), txBytes); }},
      {"tx_ack", Codec::Msg::tx_ack, [=](auto& out) { Codec::encode_tx_ack(out, id); },
       [=](auto& in) { EXPECT_EQ(Codec::decode_tx_ack(in), id); }},
      {"tx_deny", Codec::Msg::tx_deny, [=](auto& out) { Codec::encode_tx_deny(out, id); },
       [=](auto& in) { EXPECT_EQ(Codec::decode_tx_deny(in), id); }},
      {"tx_local", Codec::Msg::tx_local, [=](auto& out) { Codec::encode_tx_local(out, tx); },
       [=](auto& in) { EXPECT_EQ(Codec::decode_tx_local(in).serialize(), txBytes); }},
      {"tx_squash", Codec::Msg::tx_squash, [=](auto& out) { Codec::encode_tx_squash(out, range, tx); },
       [=](auto& in)
       {
         const auto [decodedRange, decodedTx] = Codec::decode_tx_squash(in);
         EXPECT_EQ(decodedRange, range);
         EXPECT_EQ(decodedTx.serialize(), txBytes);
       }},
      {"signal", Codec::Msg::signal, [=](auto& out) { Codec::encode_signal(out, signal); },
       [=](auto& in)
       {
         const flip::SignalData decoded = Codec::decode_signal(in);
         EXPECT_EQ(decoded.type_id, 12u);
         EXPECT_EQ(decoded.ref, signal.ref);
         EXPECT_EQ(decoded.type, 7u);
         EXPECT_EQ(decoded.data, signal.data);
       }},
      {"client_error", Codec::Msg::client_error, [=](auto& out) { Codec::encode_client_error(out, error); },
       [=](auto& in) { EXPECT_EQ(Codec::decode_client_error(in), error); }},
  };
}

TEST(Codec, EveryKindDecodesToWhatWasEncoded)
{
  for (const Kind& kind : everyKind())
  {
    SCOPED_TRACE(kind.name);
    const Bytes bytes = encoded(kind.encode);
    flip::StreamBinIn in(bytes);
    ASSERT_EQ(Codec::decode_msg(in), kind.msg);
    kind.decodeAndCheck(in);
    EXPECT_TRUE(in.is_eos());
  }
}

TEST(Codec, EveryMessageCutShortIsRefused)
{
  for (const Kind& kind : everyKind())
  {
    SCOPED_TRACE(kind.name);
    const Bytes bytes = encoded(kind.encode);
    for (size_t size = 4; size < bytes.size(); ++size)
    {
      const Bytes cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size));
      flip::StreamBinIn in(cut);
      ASSERT_EQ(Codec::decode_msg(in), kind.msg);
      EXPECT_THROW(kind.decodeAndCheck(in), std::runtime_error) << "cut at " << size;
    }
  }
}

TEST(Codec, BlocksThatDoNotReadAreRefusedByTheirDecoder)
{
  // A binary document where a session belongs, and a session where a tree belongs.
  const flip::SessionData session = flip_test::fullSession();
  const Bytes tree = flip_test::binaryOf(session.tree);
  struct Case
  {
    const char* name;
    Codec::Msg msg;
    Bytes block;
    std::function<void(flip::StreamBinIn&)> decode;
    const char* message;
  };
  Bytes unfinished = bytesOf(session);
  unfinished.erase(unfinished.end() - 4, unfinished.end());
  const Case cases[] = {
      {"a tree as session", Codec::Msg::session, tree, [](auto& in) { Codec::decode_session(in); },
       "static SessionData flip::Codec::decode_session(StreamBinIn &)"},
      {"a session without its end", Codec::Msg::session, unfinished, [](auto& in) { Codec::decode_session(in); },
       "static SessionData flip::Codec::decode_session(StreamBinIn &)"},
      {"a session as tree", Codec::Msg::backend, bytesOf(session), [](auto& in) { Codec::decode_backend(in); },
       "static BackEndIR flip::Codec::decode_backend(StreamBinIn &)"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Bytes bytes;
    append(bytes, static_cast<uint32_t>(c.msg), 4);
    append(bytes, c.block.size(), 8);
    bytes.insert(bytes.end(), c.block.begin(), c.block.end());
    flip::StreamBinIn in(bytes);
    ASSERT_EQ(Codec::decode_msg(in), c.msg);
    try
    {
      c.decode(in);
      ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(Codec, AnUnknownTagIsRefused)
{
  Bytes bytes;
  appendText(bytes, "helO");
  flip::StreamBinIn in(bytes);
  try
  {
    Codec::decode_msg(in);
    ADD_FAILURE() << "no error";
  }
  catch (const std::runtime_error& error)
  {
    EXPECT_STREQ(error.what(), "static Codec::Msg flip::Codec::decode_msg(StreamBinIn &)");
  }
}

TEST(Codec, ABlockOfFourGigabytesIsRefusedBeforeAnythingIsRead)
{
  Bytes bytes;
  appendText(bytes, "tx  ");
  append(bytes, uint64_t(1) << 32, 8);
  flip::StreamBinIn in(bytes);
  ASSERT_EQ(Codec::decode_msg(in), Codec::Msg::tx);
  EXPECT_THROW(Codec::decode_tx(in), std::runtime_error);
}

TEST(ClientError, StreamFormsOfBothTypes)
{
  struct Case
  {
    const char* name;
    flip::ClientError error;
    Bytes bytes;
  };
  Bytes incompatible;
  append(incompatible, 1, 4);
  append(incompatible, 10, 8);
  appendText(incompatible, "sorn.rev.1");
  Bytes emptyVersion;
  append(emptyVersion, 1, 4);
  append(emptyVersion, 0, 8);
  const Case cases[] = {
      {"type 2 carries no text", flip::ClientError(flip::ClientError::Type::other), {0, 0, 0, 2}},
      {"type 1 carries the version", flip::ClientError(flip::ClientError::Type::incompatible_data_model, "sorn.rev.1"),
       incompatible},
      {"type 1 with an empty version still carries its length",
       flip::ClientError(flip::ClientError::Type::incompatible_data_model), emptyVersion},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encoded([&](auto& out) { c.error.write(out); }), c.bytes);
    flip::StreamBinIn in(c.bytes);
    flip::ClientError read;
    read.read(in);
    EXPECT_EQ(read, c.error);
    EXPECT_TRUE(in.is_eos());
  }
}

TEST(ClientError, AnUnknownTypeIsRefusedAndNothingIsRead)
{
  for (const uint32_t type : {0u, 3u, 0xFFFFFFFFu})
  {
    SCOPED_TRACE(type);
    Bytes bytes;
    append(bytes, type, 4);
    append(bytes, 0, 8);
    flip::StreamBinIn in(bytes);
    flip::ClientError error(flip::ClientError::Type::incompatible_data_model, "kept");
    try
    {
      error.read(in);
      ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& refusal)
    {
      EXPECT_STREQ(refusal.what(), "ClientError::Type flip::ClientError::to_Type(uint32_t)");
    }
    EXPECT_EQ(in.tell(), 0u);
    EXPECT_EQ(error.text, "kept");
  }
}

} // namespace
