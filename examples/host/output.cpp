#include "host/output.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <kavrel/qt/painter.h>

#include "host/drawings.h"
#include "host/inputs.h"
#include "host/picture.h"

namespace host {
namespace {

using namespace kavrel;

namespace fs = std::filesystem;

/// The files of a run, written into a folder beside the output folder, on its file system, and
/// then moved into the output folder all together or not at all.
class Staging {
public:
    /// Makes the folders above the output folder that are missing. Raises CFileException.
    explicit Staging(const CString& folder) : m_folder(folder), m_target(ToSystemPath(folder)) {
        std::string target = m_target.native();
        while (target.size() > 1 && target.ends_with('/')) target.pop_back();
        m_target = target;
        std::error_code error;
        if (fs::exists(m_target, error) && !fs::is_directory(m_target, error)) {
            throw CFileException(ENOTDIR, ToSystemPath(folder));
        }
        m_parent = m_target.has_parent_path() ? m_target.parent_path() : fs::path(".");
        for (fs::path above = m_parent; !above.empty() && !fs::exists(above, error);
             above = above.parent_path()) {
            m_made = above;
        }
        fs::create_directories(m_parent, error);
        if (error) throw CFileException(error.value(), ToSystemPath(folder));
        std::string pattern = (m_parent / ("." + m_target.filename().native() + ".new-XXXXXX"));
        if (::mkdtemp(pattern.data()) == nullptr) {
            const int reason = errno;
            RemoveMadeFolders();
            throw CFileException(reason, ToSystemPath(folder));
        }
        m_staging = pattern;
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    ~Staging() {
        std::error_code ignored;
        fs::remove_all(m_staging, ignored);
        if (!m_isDone) RemoveMadeFolders();
    }

    /// Writes a file with a function that takes its path, and names the file in what fails.
    template <class Write>
    void Add(const std::string& name, Write&& write, const CString& remark = "") {
        const fs::path path = m_staging / name;
        try {
            write(FromSystemPath(path.native()));
        } catch (const CFileException& error) {
            const std::string reason = error.what();
            throw InputError(ToSystemPath(Final(name)) + reason.substr(path.native().size()));
        }
        m_files.push_back({name, remark});
    }

    /// Moves the files into the output folder, and then prints their names. Where one of them
    /// can't be moved, those that were are moved back, and CFileException is raised.
    void Commit() {
        std::error_code error;
        if (!fs::exists(m_target, error)) {
            fs::rename(m_staging, m_target, error);
            if (error) throw CFileException(error.value(), ToSystemPath(m_folder));
        } else {
            MoveFiles();
        }
        m_isDone = true;
        for (const auto& [name, remark] : m_files) {
            std::cout << "wrote " << ToSystemPath(Final(name)) << remark << '\n';
        }
        std::cout << std::flush;
    }

private:
    struct File {
        std::string name;
        CString remark;
    };

    CString Final(const std::string& name) const {
        return (m_folder.View().ends_with('/') ? m_folder : m_folder + "/") + FromSystemPath(name);
    }

    // A file that is replaced waits in the staging folder until all are in place.
    void MoveFiles() {
        const fs::path old = m_staging / ".old";
        std::error_code error;
        fs::create_directory(old, error);
        long placed = 0;
        std::vector<bool> wasThere;
        for (const File& file : m_files) {
            const fs::path target = m_target / file.name;
            const fs::file_status status = fs::symlink_status(target, error);
            const bool exists = fs::exists(status);
            if (status.type() == fs::file_type::not_found) error.clear();
            if (exists && !fs::is_regular_file(status) && !fs::is_symlink(status)) {
                error = std::make_error_code(std::errc::is_a_directory);
            }
            if (!error && exists) fs::rename(target, old / file.name, error);
            if (!error) wasThere.push_back(exists);
            if (!error) fs::rename(m_staging / file.name, target, error);
            if (error) {
                Restore(old, placed, wasThere);
                throw CFileException(error.value(), ToSystemPath(Final(file.name)));
            }
            ++placed;
        }
    }

    /// Puts the first `placed` files back, and the last one of `wasThere` where it is set.
    void Restore(const fs::path& old, long placed, const std::vector<bool>& wasThere) {
        std::error_code ignored;
        for (long i = std::ssize(wasThere) - 1; i >= 0; --i) {
            const std::string& name = m_files[i].name;
            if (i < placed) fs::rename(m_target / name, m_staging / name, ignored);
            if (wasThere[i]) fs::rename(old / name, m_target / name, ignored);
        }
    }

    // Each of them holds nothing but the staging folder, which is gone.
    void RemoveMadeFolders() const {
        if (m_made.empty()) return;
        std::error_code ignored;
        for (fs::path folder = m_parent; fs::remove(folder, ignored) && folder != m_made;
             folder = folder.parent_path()) {
        }
    }

    CString m_folder;
    fs::path m_target;
    fs::path m_parent;
    fs::path m_made;  ///< the uppermost folder that was made for it, or empty
    fs::path m_staging;
    std::vector<File> m_files;
    bool m_isDone = false;
};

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
}

void WritePicture(const CString& path, const CSketra& drawing) {
    WritePng(drawing, path, PictureSize(drawing, drawing.GetExtRect()));
}

template <class Subject>
void WritePicture(const CString& path, const Subject& subject,
                  void (*draw)(const Subject&, CSketra&)) {
    CSketra drawing;
    draw(subject, drawing);
    WritePicture(path, drawing);
}

void AddSheet(Staging& staging, const std::string& name, const CLineInfo& line) {
    CSketra drawing;
    const std::optional<CDRect> part = DrawSheet(line, drawing);
    if (!part) {
        return staging.Add(name, [&](const CString& path) { WritePicture(path, drawing); });
    }
    staging.Add(
        name,
        [&](const CString& path) { WritePng(drawing, path, PictureSize(drawing, *part), part); },
        Formatted(" (the first %g m)", MmToM(kSheetLength)));
}

void AddAlignment(Staging& staging, const std::string& stem, const CLineInfo& line) {
    const auto report = [&](void (CLineInfo::*write)(CStringArray*, int) const) {
        return [&line, write](const CString& path) { WriteReport(path, line, write); };
    };
    const auto picture = [&](void (*draw)(const CLineInfo&, CSketra&)) {
        return [&line, draw](const CString& path) { WritePicture(path, line, draw); };
    };
    if (line.IsBuilt()) {
        staging.Add(stem + "plan.txt", report(&CLineInfo::WriteLinePlane));
        staging.Add(stem + "profile.txt", report(&CLineInfo::WriteJongDan));
        staging.Add(stem + "superelevation.txt", report(&CLineInfo::WritePyungubae));
        AddSheet(staging, stem + "sheet.png", line);
        staging.Add(stem + "superelevation.png", picture(DrawSuperelevation));
    }
    // A profile or a ground line may have been imported without a plan.
    if (line.m_nVIPsu > 0 || line.GetVEarthLinesu() > 0) {
        staging.Add(stem + "profile.png", picture(DrawProfile));
    }
}

}  // namespace

void WriteOutput(const CString& folder, CLineInfoApp& set, const CSketra* terrain,
                 const SourceOf& sourceOf) {
    Staging staging(folder);
    staging.Add("alignments.set", [&](const CString& path) { SaveSet(set, path); });
    staging.Add("plan.png", [&](const CString& path) { WritePicture(path, set, DrawPlan); });
    for (long k = 0; k < set.GetLinesu(); ++k) {
        Naming(sourceOf(k) + Formatted(": alignment %ld", k),
               [&] { AddAlignment(staging, std::to_string(k) + "-", *set.GetLine(k)); });
    }
    if (terrain != nullptr) {
        staging.Add("terrain.png", [&](const CString& path) { WritePicture(path, *terrain); });
    }
    staging.Commit();
}

}  // namespace host
