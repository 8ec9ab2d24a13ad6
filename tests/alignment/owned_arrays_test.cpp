/*
 * Checks the helpers for pointer arrays that own their objects: resizing, copying, and reading and
 * writing them through an archive. Rows holds one array of each of two row types and frees both,
 * so a test can load and store it like a document.
 */
#include "kavrel/alignment/owned_arrays.h"

#include <gtest/gtest.h>

#include "kavrel/alignment/profile/rows.h"

#include "support/files.h"

namespace kavrel {
namespace {

using test::Bytes;

struct Rows {
    SlopeRows slopes;
    GroundPoints ground;

    // The arrays hold plain pointers, so the objects must be deleted here.
    ~Rows() {
        DeleteAllObjects<CSlop>(slopes);
        DeleteAllObjects<CVEarthLine>(ground);
    }
    void Serialize(CArchive& ar) {
        SerializePtrArray<CSlop>(ar, slopes);
        SerializePtrArray<CVEarthLine>(ar, ground);
    }
};

TEST(OwnedArrays, ResizeAndCopyKeepTheObjectsThatStay) {
    Rows source;
    AddNewObject<CSlop>(source.slopes, 1000.0, -0.02);
    AddNewObject<CSlop>(source.slopes, 2000.0, 0.04);
    Rows copy;
    // The result is the change in size: 5 here, and -2 when two rows go at the end. A negative
    // size changes nothing.
    EXPECT_EQ(ResizePtrArray<CSlop>(5, copy.slopes), 5);
    EXPECT_EQ(ResizePtrArray<CSlop>(-1, copy.slopes), 0);
    const CSlop* second = copy.slopes[1];

    EXPECT_EQ(CopyPtrArray(copy.slopes, source.slopes, static_cast<CSlop*>(nullptr)), 2);
    ASSERT_EQ(copy.slopes.GetSize(), 2);
    // The row is overwritten in place, so pointers to it stay valid.
    EXPECT_EQ(copy.slopes[1], second);
    EXPECT_EQ(second->m_dSlop, 0.04);
    EXPECT_EQ(ResizePtrArray<CSlop>(0, copy.slopes), -2);
}

TEST(OwnedArrays, RowsHaveTheirArchiveFormAndReplaceWhatWasThere) {
    const auto file = [](int reserved) {
        Bytes bytes;
        // After station and slope come reserved fields, which are read past and written back as 0.
        bytes.I32(1).F64({1000, -0.02}).I32(reserved).I32(0).F64({0, 0, 0, 1.0 * reserved});
        return bytes.I32(2).F64({0, 10, 5000, 20}).Get();
    };
    Rows rows;
    ResizePtrArray<CSlop>(3, rows.slopes);
    test::Load(rows, file(7));
    EXPECT_EQ(rows.slopes[0]->m_dSlop, -0.02);
    EXPECT_EQ(rows.ground[1]->m_dStation, 5000);
    EXPECT_EQ(test::Store(rows), file(0));
}

TEST(OwnedArrays, ADamagedCountRaisesAndReservesNothing) {
    Rows rows;
    EXPECT_THROW(test::Load(rows, Bytes().I32(-1).Get()), CArchiveException);
    // The data ends within the second point. The one complete point remains, as rows are added
    // while they are read.
    EXPECT_THROW(test::Load(rows, Bytes().I32(0).I32(INT_MAX).F64({1, 2, 3}).Get()),
                 CArchiveException);
    EXPECT_EQ(rows.ground.GetSize(), 1);
}

}  // namespace
}  // namespace kavrel
