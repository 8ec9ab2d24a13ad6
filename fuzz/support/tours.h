#pragma once

#include "kavrel/lineset/line_info_app.h"
#include "kavrel/terrain/map/map_manage.h"

// What a host does with the data that it has read.

namespace kavrel::fuzz {

/// IPs, VIPs, cross slopes and ground points: what an output may grow with, beside its walks.
std::size_t CountRows(const CLineInfo& line);
std::size_t CountRows(const CLineInfoApp& set);

/// Builds the set. Then queries, reports and draws its first and its last alignment.
void Tour(CLineInfoApp& set);

/// Asks for elevations from the points, the TIN and the grid, and draws all three.
void Tour(CMapManage& terrain);

}  // namespace kavrel::fuzz
