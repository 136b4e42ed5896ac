/*
 * Looks up a handful of element codes and checks the two separate readings of their parameters,
 * the lister's and the builder's, then the name given to two codes that have none of their own.
 */
#include "formats/elements.h"

#include <gtest/gtest.h>

namespace {

TEST(Elements, KindsOfTheSpecialCodes) {
  using cgm::Kind;
  using cgm::ListerKind;
  // The two kinds are not interchangeable: 522 is OneValue to the lister but plain IntegerList to
  // the builder.
  const struct {
    int code;
    ListerKind lister;
    Kind builder;
  } cases[] = {
      {1, ListerKind::String, Kind::String},
      {3, ListerKind::String, Kind::String},
      {102, ListerKind::String, Kind::String},
      {2, ListerKind::End, Kind::End},
      {111, ListerKind::ElementsList, Kind::ElementsList},
      {401, ListerKind::Points, Kind::PointList},
      {407, ListerKind::Points, Kind::PointList},
      {522, ListerKind::OneValue, Kind::IntegerList},
      {702, ListerKind::Integers, Kind::IntegerList},
      {510, ListerKind::Integers, Kind::IntegerList},
      {1563, ListerKind::Integers, Kind::IntegerList},
      {-95, ListerKind::Integers, Kind::IntegerList},
      {99999, ListerKind::Integers, Kind::IntegerList},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cgm::elementOf(c.code).lister, c.lister) << c.code;
    EXPECT_EQ(cgm::elementOf(c.code).builder, c.builder) << c.code;
  }
  // Negative codes must be accepted by this lookup as well as by elementOf.
  EXPECT_EQ(cgm::codeName(-95), "Unknown Code");
  EXPECT_EQ(cgm::codeName(1627), "Unknown Code");
}

}  // namespace
