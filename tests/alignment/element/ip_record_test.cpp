/*
 * Checks that an IP record reads both archive versions and writes version 1, whichever it was read
 * from.
 */
#include "kavrel/alignment/element/ip_record.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace kavrel {
namespace {

using namespace test;

TEST(IpRecord, LoadsBothVersionsAndStoresTheLatest) {
    // Both versions share the version, the tag and nine doubles; version 1 appends m_dCantMax.
    const auto bytes = [](int version) {
        return Bytes().I32(version).I32(7).F64({1, 2, 3, 4, 5, 6, 7, 8, 9});
    };
    CIPRecord record;
    Load(record, bytes(1).F64(10).Get());
    EXPECT_EQ((std::vector{record.m_xyIp.x, record.m_xyIp.y, record.m_dA1, record.m_dA2,
                           record.m_dR, record.m_dACpx, record.m_dR2, record.m_dParabolaFactor,
                           record.m_dSpeed, record.m_dCantMax}),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    record.SetDataDefault();
    EXPECT_EQ(record.m_nTag, 7);
    // Version 0 carries no cant, so 160 is stored and not the 10 loaded earlier.
    Load(record, bytes(0).Get());
    EXPECT_EQ(Store(record), bytes(1).F64(160).Get());
}

}  // namespace
}  // namespace kavrel
