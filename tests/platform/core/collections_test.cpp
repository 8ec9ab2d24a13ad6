/*
 * Checks that arrays refuse indices outside them and that a map can be walked while its entries
 * are removed.
 */
#include <gmock/gmock.h>

#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/core/linked.h"

namespace kavrel {
namespace {

TEST(Array, RefusesIndicesOutsideIt) {
    CStringArray array;
    array.Add("b");
    array.InsertAt(0, "a");
    EXPECT_THROW(array.GetAt(2), CInvalidArgException);
    EXPECT_THROW(array.GetAt(-1), CInvalidArgException);
    EXPECT_THROW(array.InsertAt(3, "c"), CInvalidArgException);
    // Index 1 is valid, but two elements from there run past the end.
    EXPECT_THROW(array.RemoveAt(1, 2), CInvalidArgException);
    EXPECT_THROW(array.SetSize(-1), CInvalidArgException);
    EXPECT_EQ(array[0] + array[1], "ab");
}

TEST(Map, IsWalkedInOrderOfInsertionWhileEntriesGo) {
    int items[5];
    CMapPtrToPtr map;
    for (const int i : {3, 0, 4, 1, 2}) map.SetAt(&items[i], nullptr);
    // Setting a key again changes its value and not its place in the order.
    map.SetAt(&items[0], &items[0]);

    std::vector<long> order;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        void* key = nullptr;
        void* value = nullptr;
        // This moves pos on before the key goes, so removing the current entry does not break the
        // walk.
        map.GetNextAssoc(pos, key, value);
        order.push_back(static_cast<int*>(key) - items);
        if (value == nullptr) map.RemoveKey(key);
    }
    EXPECT_THAT(order, testing::ElementsAre(3, 0, 4, 1, 2));
    EXPECT_EQ(map.GetCount(), 1);

    void* value = nullptr;
    EXPECT_FALSE(map.Lookup(&items[2], value));
    EXPECT_TRUE(map.Lookup(&items[0], value));
    EXPECT_EQ(value, &items[0]);
}

}  // namespace
}  // namespace kavrel
