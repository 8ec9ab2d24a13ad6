/*
 * Formats a length given in millimetres: 3000 by 4000 gives 5.000 m.
 */
#include <iostream>

#include <kavrel/kavrel.h>

int main() {
    using namespace kavrel;
    const CString text = Formatted("연장 %.3f m"_kr, MmToM(CDPoint(3000, 4000).GetLength()));
    std::cout << ToUtf8(text) << '\n';
    return ToUtf8(text) == "연장 5.000 m" ? 0 : 1;
}
