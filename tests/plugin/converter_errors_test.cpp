#include "plugin/converter_errors.h"

#include <gtest/gtest.h>

#include "utility/errors/error_text.h"

namespace foliant {
namespace {

TEST(ConverterErrors, HaveTheCodesAndTextsThatHostsShow) {
  struct Row {
    HRESULT code;
    uint32_t value;
    std::string_view text;
  };
  const Row rows[] = {
      {kErrorNoPermission, 0x82231001, "No permissions for this operation."},
      {kErrorXfaNotSupported, 0x82231002,
       "File containing XFA data are not supported by this operation."},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(static_cast<uint32_t>(row.code), row.value);
    NarrowString described;
    ASSERT_TRUE(DescribeErrorA(row.code, described));
    EXPECT_EQ(described.View(), "Error [Converters]: " + std::string(row.text));
    ASSERT_TRUE(DescribeErrorA(row.code, described, true));
    EXPECT_EQ(described.View(), row.text);
  }
}

}  // namespace
}  // namespace foliant
