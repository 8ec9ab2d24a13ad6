#include "host/output.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <kavrel/qt/painter.h>
#include <sys/stat.h>
#include <unistd.h>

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
        if (fs::exists(m_target, error)) {
            if (!fs::is_directory(m_target, error)) {
                throw CFileException(ENOTDIR, ToSystemPath(folder));
            }
            // Beside the folder itself, where a symbolic link leads to it from elsewhere.
            m_target = fs::canonical(m_target, error);
            if (error) throw CFileException(error.value(), ToSystemPath(folder));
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
        // As a folder made the usual way would have, since it may become the output folder.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(m_staging.c_str(), 0777 & ~mask);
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

    /// Where a file goes: through a symbolic link to a file, as the file's own path would.
    /// Raises std::filesystem_error for what can't be replaced, a folder or a device.
    fs::path TargetOf(const File& file) const {
        const fs::path path = m_target / file.name;
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (status.type() == fs::file_type::not_found) return path;
        if (error) throw fs::filesystem_error("", path, error);
        if (fs::is_directory(status)) {
            throw fs::filesystem_error("", path, std::make_error_code(std::errc::is_a_directory));
        }
        if (!fs::is_regular_file(status)) {
            throw fs::filesystem_error("", path, std::make_error_code(std::errc::invalid_argument));
        }
        if (::access(path.c_str(), W_OK) != 0) {
            throw fs::filesystem_error("", path, std::error_code(errno, std::generic_category()));
        }
        return fs::canonical(path);
    }

    // A file that is replaced waits in the staging folder until all are in place, and the new one
    // takes its permissions.
    void MoveFiles() {
        const fs::path old = m_staging / ".old";
        fs::create_directory(old);
        std::vector<fs::path> targets;
        std::vector<bool> wasThere;
        long placed = 0;
        for (const File& file : m_files) {
            try {
                targets.push_back(TargetOf(file));
                const fs::path& target = targets.back();
                const fs::path written = m_staging / file.name;
                struct stat existing {};
                const bool exists = ::lstat(target.c_str(), &existing) == 0;
                if (exists && S_ISREG(existing.st_mode)) ::chmod(written.c_str(), existing.st_mode);
                if (exists) fs::rename(target, old / file.name);
                wasThere.push_back(exists);
                fs::rename(written, target);
                ++placed;
            } catch (const fs::filesystem_error& error) {
                Restore(old, targets, placed, wasThere);
                throw CFileException(error.code().value(), ToSystemPath(Final(file.name)));
            }
        }
    }

    /// Moves the first `placed` files back into the staging folder, and the files that were there
    /// back into place.
    void Restore(const fs::path& old, const std::vector<fs::path>& targets, long placed,
                 const std::vector<bool>& wasThere) {
        std::error_code ignored;
        for (long i = std::ssize(wasThere) - 1; i >= 0; --i) {
            const std::string& name = m_files[i].name;
            if (i < placed) fs::rename(targets[i], m_staging / name, ignored);
            if (wasThere[i]) fs::rename(old / name, targets[i], ignored);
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
