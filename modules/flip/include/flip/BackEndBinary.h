#pragma once

// Binary format of the tree form: the magics "joy!" and "flip", the version,
// four name tables (type, member, enum and enumerator names, each name written
// once with an id) and the node tree, all big-endian. Nothing depends on the
// reader's data model.
//
// Reading takes bytes from files and peers: every length is checked against
// what remains before anything is allocated, nesting deeper than `kMaxDepth`
// levels is refused, and so is a container that lists one key twice; every
// refusal is a std::runtime_error. Writing never refuses; a tree it cannot
// write (a node without a kind, a name missing from the tree's name sets, a
// NaN) is a broken invariant of the caller. A new object serves each read and
// each write.

#include "flip/BackEndIR.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace flip
{

class BackEndBinary : public BackEndBase
{
public:
  // Levels of nodes below the root that a stream may nest.
  static constexpr size_t kMaxDepth = 1024;

  // Whether the bytes begin with both magics; false also when fewer than 8 bytes.
  static bool is_format(DataProviderBase& provider);
  static void read_header(DataProviderBase& provider);
  static std::unique_ptr<BackEndBase> create();

  void write(DataConsumerBase& consumer, const BackEndIR& tree) const override;
  // Reads a whole stream from the provider's position; bytes after the root are left.
  void read(DataProviderBase& provider, BackEndIR& tree) override;

private:
  using IdNameMap = std::map<uint32_t, std::string>;

  void read(DataProviderBase& provider, IdNameMap& names);
  void read(DataProviderBase& provider, BackEndIR::Type& node, size_t depth);
  void read_float(DataProviderBase& provider, BackEndIR::Type& node);
  void read_enum(DataProviderBase& provider, BackEndIR::Type& node);
  void read_blob(DataProviderBase& provider, BackEndIR::Type& node);
  // Refuses a key listed twice with `signature`.
  template <class Elements, class ReadKey>
  void read_elements(DataProviderBase& provider, Elements& elements, size_t depth, const char* signature,
                     ReadKey&& read_key);
  void read_collection(DataProviderBase& provider, BackEndIR::Type& node, size_t depth);
  void read_array(DataProviderBase& provider, BackEndIR::Type& node, size_t depth);
  void read_map(DataProviderBase& provider, BackEndIR::Type& node, size_t depth);
  void read_object(DataProviderBase& provider, BackEndIR::Type& node, size_t depth);

  IdNameMap mTypeNames;
  IdNameMap mMemberNames;
  IdNameMap mEnumNames;
  IdNameMap mEnumeratorNames;
};

} // namespace flip
