/*
 * Specialises the Access template for a tag used by the tests, so that its static functions can
 * reach into a TJGdata passed by reference. Callers use the alias TJGdataTestAccess; no state is
 * kept here.
 */
#pragma once
// Gives tests read/write access to the private attribute state of TJGdata and
// to its line parser.
#include <string_view>

#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo {

namespace detail {

// Stays an incomplete type, since it only selects the specialisation and no object of it is
// needed.
struct TestTag;

template <>
struct Access<TestTag> {
  static void ReadTempLine(TJGdata& g, std::u16string_view line) { g.ReadTempLine(line); }

// Returns a reference, so an accessor can also be assigned to: LGrp(g) = 3 sets g.w_LGrp.
#define KESMO_TEST_FIELD(name) \
  static auto& name(TJGdata& g) { return g.w_##name; }
  KESMO_TEST_FIELD(FlgLGrp)
  KESMO_TEST_FIELD(FlgLay)
  KESMO_TEST_FIELD(FlgCol)
  KESMO_TEST_FIELD(FlgLtp)
  KESMO_TEST_FIELD(FlgWid)
  KESMO_TEST_FIELD(FlgMjs)
  KESMO_TEST_FIELD(FlgMbs)
  KESMO_TEST_FIELD(FlgFont)
  KESMO_TEST_FIELD(FlgPCol)
  KESMO_TEST_FIELD(FlgSCol)
  KESMO_TEST_FIELD(IPNo)
  KESMO_TEST_FIELD(LGrp)
  KESMO_TEST_FIELD(Lay)
  KESMO_TEST_FIELD(Col)
  KESMO_TEST_FIELD(Ltp)
  KESMO_TEST_FIELD(Wid)
  KESMO_TEST_FIELD(Mjs)
  KESMO_TEST_FIELD(MjsW)
  KESMO_TEST_FIELD(MjsH)
  KESMO_TEST_FIELD(MjsD)
  KESMO_TEST_FIELD(MjsC)
  KESMO_TEST_FIELD(Mbs)
  KESMO_TEST_FIELD(Font)
  KESMO_TEST_FIELD(Attr)
  KESMO_TEST_FIELD(CrvNo)
  KESMO_TEST_FIELD(CrvFl)
  KESMO_TEST_FIELD(DimFl)
  KESMO_TEST_FIELD(PtCol)
  KESMO_TEST_FIELD(SlCol)
#undef KESMO_TEST_FIELD
};

}  // namespace detail

using TJGdataTestAccess = detail::Access<detail::TestTag>;

}  // namespace kesmo
