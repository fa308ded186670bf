// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/choke.h"

#include <gtest/gtest.h>

TEST(Choke, Placeholder) { EXPECT_TRUE(calc::IsValid(calc::kCoaxes[0])); }
