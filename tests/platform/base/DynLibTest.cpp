/*
 * Checks DynLib on the C maths library: opening, symbol lookup, error texts and moves. A library
 * has to be open before a lookup can succeed, and a failed step leaves its reason in Error.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/base/DynLib.h"

namespace qm {
namespace {

// The C maths library is present on every system the program runs on.
constexpr const char* kMathLibrary = "libm.so.6";

TEST(DynLib, LoadsLibraryAndCallsFunction) {
  DynLib lib;
  EXPECT_FALSE(lib.IsOpen());
  ASSERT_TRUE(lib.Open(kMathLibrary)) << lib.Error();
  EXPECT_TRUE(lib.IsOpen());
  auto cosine = lib.Function<double (*)(double)>("cos");
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(DynLib, MissingSymbolAndLibraryReportErrors) {
  DynLib lib;
  EXPECT_EQ(lib.Symbol("cos"), nullptr);
  EXPECT_FALSE(lib.Error().empty());

  ASSERT_TRUE(lib.Open(kMathLibrary));
  EXPECT_EQ(lib.Symbol("NoSuchFunctionAnywhere"), nullptr);
  EXPECT_NE(lib.Error().find("NoSuchFunctionAnywhere"), std::string::npos);

  // A failed Open does not keep the library that was open before; the object ends up closed.
  EXPECT_FALSE(lib.Open("/nonexistent/libnothing.so"));
  EXPECT_FALSE(lib.IsOpen());
  EXPECT_NE(lib.Error().find("libnothing"), std::string::npos);
}

TEST(DynLib, MoveTransfersOwnership) {
  DynLib a;
  ASSERT_TRUE(a.Open(kMathLibrary));
  DynLib b(std::move(a));
  EXPECT_FALSE(a.IsOpen());
  ASSERT_TRUE(b.IsOpen());
  DynLib c;
  c = std::move(b);
  EXPECT_FALSE(b.IsOpen());
  // The lookup works after two moves, so the library stayed loaded while its owner changed.
  EXPECT_NE(c.Symbol("sqrt"), nullptr);
  c.Close();
  EXPECT_FALSE(c.IsOpen());
}

}  // namespace
}  // namespace qm
