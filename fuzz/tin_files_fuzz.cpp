// The input is a triangulation file and a list of points to insert into it. When the first doesn't
// open, the points go into an empty frame.

#include <climits>

#include "kavrel/platform/ui/scripted_backend.h"

#include "fuzz/support/harness.h"
#include "fuzz/support/tours.h"

namespace kavrel::fuzz {
namespace {

/// The file's points, and one outside the border.
void Insert(SimCom& tin, std::string_view points) {
    try {
        if (!tin.Import(std::string(ScratchFile("points.txt", points).View()))) return;
        tin.AddPoint(tin.GetMaxX() + 1.0, tin.GetMinY(), 0.0);
    } catch (const CException&) {
        Require(std::max(tin.GetPLastID(), tin.GetTLastID()) > INT_MAX / 2,
                "only a lack of ids raises");
    }
}

}  // namespace

void Run(std::string_view input) {
    ScriptedBackend ui;
    CMapManage terrain;
    SimCom& tin = *terrain.m_pSimCom;
    if (!tin.Open(std::string(ScratchFile("net.txt", NextFile(input)).View()))) {
        tin.NewForImport(100, 100);
    }
    Tour(terrain);
    Insert(tin, input);
    Tour(terrain);

    const std::string path(ScratchPath("written.txt").View());
    SimCom again;
    Require(tin.Export(path) && again.Import(path), "an exported list can be imported");
    Require(tin.Save(path) && again.Open(path), "a saved triangulation opens");
    Require(again.GetTriangleMap().size() == tin.GetTriangleMap().size(), "it has every triangle");
}

}  // namespace kavrel::fuzz
