/*
 * Stores and loads a document and its records through one archive, in the units of the file. The
 * records go through TransferMeasures, which checks them on loading so that a later change to
 * millimetres can't overflow. Slope rows have a loader of their own that drops repeats.
 */
#include "kavrel/lineset/vk/document.h"

#include <cmath>
#include <limits>

#include "kavrel/alignment/owned_arrays.h"

namespace kavrel {
namespace {

/// Stations are kilometres, the largest unit of a document, and become millimetres.
constexpr double kLargestValue = std::numeric_limits<double>::max() / 1e6;

/// Loading refuses a value that is no measure, at its byte.
void TransferMeasures(CArchive& ar, auto&... values) {
    if (ar.IsStoring()) return ar.Transfer(values...);
    const auto load = [&](double& value) {
        const std::size_t start = ar.GetPosition();
        ar >> value;
        // Written as a negation so that NaN is refused too. The limit is about 1.8e302, so 1e303
        // is refused although it is finite.
        if (!(std::fabs(value) <= kLargestValue)) {
            CArchive::ThrowBadValue("a value too large for millimetres", start);
        }
    };
    (load(values), ...);
}

void LoadSlopes(CArchive& ar, CTypedPtrArray<CObArray, CVkStationData*>& slopes) {
    DeleteAllObjects<CVkStationData>(slopes);
    for (int remaining = ar.ReadCount(); remaining > 0; --remaining) {
        CVkStationData row;
        row.Serialize(ar);
        // Compares with the last row kept, so of the left stations 0, 0, 5, 0 just the second is
        // dropped. A repeat must still be read, since the next row starts behind it.
        const bool repeats = !slopes.IsEmpty() && slopes[slopes.GetSize() - 1]->m_d0 == row.m_d0;
        if (!repeats) AddNewObject<CVkStationData>(slopes, row);
    }
}

}  // namespace

CVkIpData::CVkIpData(double dX, double dY, double dR, double dA1, double dA2, double dR2,
                     double dACpx, double dParabolaFactor, double dSpeed)
    : m_dX(dX),
      m_dY(dY),
      m_dR(dR),
      m_dA1(dA1),
      m_dA2(dA2),
      m_dR2(dR2),
      m_dACpx(dACpx),
      m_dParabolaFactor(dParabolaFactor),
      m_dSpeed(dSpeed) {}

void CVkIpData::Serialize(CArchive& ar) {
    TransferMeasures(ar, m_dX, m_dY, m_dR, m_dA1, m_dA2, m_dR2, m_dACpx, m_dParabolaFactor,
                     m_dSpeed);
}

CVkStationData::CVkStationData(double d0, double d1, double d2, double d3, int nFlag)
    : m_d0(d0), m_d1(d1), m_d2(d2), m_d3(d3), m_nFlag(nFlag) {}

void CVkStationData::Serialize(CArchive& ar) {
    TransferMeasures(ar, m_d0, m_d1, m_d2, m_d3);
    ar.Transfer(m_nFlag);
}

// The arrays hold plain pointers, so the records have to be deleted here.
CVkDocument::~CVkDocument() {
    DeleteAllObjects<CVkIpData>(m_arrPoint);
    DeleteAllObjects<CVkStationData>(m_arrGround);
    DeleteAllObjects<CVkStationData>(m_arrVip);
    DeleteAllObjects<CVkStationData>(m_arrSlope);
}

void CVkDocument::Serialize(CArchive& ar) {
    // Has to come before the first record, as the archive checks just the numbers read after it.
    if (ar.IsLoading()) ar.RefuseNonFiniteNumbers();
    ar.Transfer(m_strName, m_nType);
    SerializePtrArray<CVkIpData>(ar, m_arrPoint);
    SerializePtrArray<CVkStationData>(ar, m_arrGround);
    SerializePtrArray<CVkStationData>(ar, m_arrVip);
    if (ar.IsStoring()) {
        SerializePtrArray<CVkStationData>(ar, m_arrSlope);
    } else {
        LoadSlopes(ar, m_arrSlope);
    }
}

}  // namespace kavrel
