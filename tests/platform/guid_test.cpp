/*
 * Checks that CreateGuid gives distinct version 4 values and that GuidText puts braces around the
 * text.
 */
#include "platform/guid.h"

#include <gtest/gtest.h>

namespace foliant::platform {
namespace {

TEST(Guid, IsRandomAndHasABracedText) {
  GUID first;
  GUID second;
  ASSERT_EQ(CreateGuid(first), S_OK);
  ASSERT_EQ(CreateGuid(second), S_OK);
  EXPECT_NE(first, second);
  // Index 15 follows a brace, eight digits, a hyphen, four digits and a hyphen: the version digit.
  EXPECT_EQ(GuidText(first)[15], u'4');
  EXPECT_EQ(GuidText(MakeGuid("0077CBDA-04BB-4DBE-BE0D-4DA035CB49BA")),
            u"{0077CBDA-04BB-4DBE-BE0D-4DA035CB49BA}");
}

}  // namespace
}  // namespace foliant::platform
