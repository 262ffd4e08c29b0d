#include <gtest/gtest.h>
#include <vantrel/utility/CommandArgs.h>

using vantrel::utility::splitCommandArgs;

namespace
{

struct Case
{
  const char* name;
  std::string line;
  std::optional<std::vector<std::string>> expected;
};

using Args = std::vector<std::string>;

} // namespace

TEST(SplitCommandArgs, SplitsWithShellLikeQuoting)
{
  const Case cases[] = {
      {"two blanks between", "a  b", Args{"a", "b"}},
      {"leading and trailing blanks", "  a  b  ", Args{"a", "b"}},
      {"every kind of white space", "a\tb\nc\rd\fe\vf", Args{"a", "b", "c", "d", "e", "f"}},
      {"empty line", "", Args{}},
      {"only blanks", "   ", Args{}},
      {"single-quoted segments join", "'it''s'", Args{"its"}},
      {"unquoted and double-quoted join", "abc\"def ghi\"", Args{"abcdef ghi"}},
      {"escaped blank", "a\\ b", Args{"a b"}},
      {"escaped quote inside double quotes", "\"a\\\"b\"", Args{"a\"b"}},
      {"escaped backslash inside double quotes", "\"a\\\\b\"", Args{"a\\b"}},
      {"other backslash inside double quotes stays", "\"a\\nb\"", Args{"a\\nb"}},
      {"backslash inside single quotes stays", "'a\\b'", Args{"a\\b"}},
      {"empty double quotes", "\"\"", Args{""}},
      {"empty single quotes between arguments", "a '' b", Args{"a", "", "b"}},
      {"escaped quotes outside quotes", "\\'\\\"\\\\", Args{"'\"\\"}},
      {"command with arguments", "set tempo \"120.5\" 'x y'", Args{"set", "tempo", "120.5", "x y"}},
      {"unterminated double quote", "\"abc", std::nullopt},
      {"unterminated single quote", "'abc", std::nullopt},
      {"trailing lone backslash", "abc\\", std::nullopt},
      {"escaped closing quote leaves it open", "\"abc\\\"", std::nullopt},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(splitCommandArgs(c.line), c.expected);
  }
}
