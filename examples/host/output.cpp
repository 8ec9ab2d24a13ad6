#include "host/output.h"

#include <filesystem>
#include <iostream>

#include <kavrel/qt/painter.h>

#include "host/drawings.h"
#include "host/inputs.h"
#include "host/picture.h"
#include "host/terrain.h"

namespace host {
namespace {

using namespace kavrel;

void Announce(const CString& path, const char* remark = "") {
    std::cout << "wrote " << ToSystemPath(path) << remark << std::endl;
}

/// An entry of a report is either a block, which ends its own lines, or a row, which doesn't.
void WriteReport(const CString& path, const CLineInfo& line,
                 void (CLineInfo::*report)(CStringArray*, int) const) {
    CStringArray entries;
    (line.*report)(&entries, /*bNotice=*/FALSE);
    std::string text;
    for (const CString& entry : entries) {
        text += ToUtf8(entry);
        if (!entry.View().ends_with('\n')) text += '\n';
    }
    std::erase(text, '\r');
    WriteWholeFile(path, text);
    Announce(path);
}

void WritePicture(const CString& path, const CSketra& drawing) {
    WritePng(drawing, path, PictureSize(drawing, drawing.GetExtRect()));
    Announce(path);
}

template <class Subject>
void WritePicture(const CString& path, const Subject& subject,
                  void (*draw)(const Subject&, CSketra&)) {
    CSketra drawing;
    draw(subject, drawing);
    WritePicture(path, drawing);
}

void WriteSheet(const CString& path, const CLineInfo& line) {
    CSketra drawing;
    const std::optional<CDRect> part = DrawSheet(line, drawing);
    if (!part) return WritePicture(path, drawing);
    WritePng(drawing, path, PictureSize(drawing, *part), part);
    Announce(path, Formatted(" (the first %g m)", MmToM(kSheetLength)));
}

void WriteAlignment(const CString& stem, const CLineInfo& line) {
    if (line.IsBuilt()) {
        WriteReport(stem + "plan.txt", line, &CLineInfo::WriteLinePlane);
        WriteReport(stem + "profile.txt", line, &CLineInfo::WriteJongDan);
        WriteReport(stem + "superelevation.txt", line, &CLineInfo::WritePyungubae);
        WriteSheet(stem + "sheet.png", line);
        WritePicture(stem + "superelevation.png", line, DrawSuperelevation);
    }
    // A profile or a ground line may have been imported without a plan.
    if (line.m_nVIPsu > 0 || line.GetVEarthLinesu() > 0) {
        WritePicture(stem + "profile.png", line, DrawProfile);
    }
}

}  // namespace

void WriteOutput(const CString& folder, CLineInfoApp& set, CSketra* survey) {
    // First, so that a survey that makes no terrain leaves the folder as it is.
    CSketra terrain;
    if (survey != nullptr) DrawTerrain(*survey, terrain);

    std::error_code error;
    std::filesystem::create_directories(ToSystemPath(folder), error);
    if (error) throw CFileException(error.value(), ToSystemPath(folder));
    const CString stem = folder.View().ends_with('/') ? folder : folder + "/";

    SaveSet(set, stem + "alignments.set");
    Announce(stem + "alignments.set");
    WritePicture(stem + "plan.png", set, DrawPlan);
    for (long k = 0; k < set.GetLinesu(); ++k) {
        WriteAlignment(stem + Formatted("%ld-", k), *set.GetLine(k));
    }
    if (survey != nullptr) WritePicture(stem + "terrain.png", terrain);
}

}  // namespace host
