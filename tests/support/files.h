#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

#include "kavrel/platform/core/archive.h"
#include "kavrel/platform/core/file.h"

namespace kavrel::test {

/// A folder that is removed with its content at the end of a test.
class TemporaryFolder {
public:
    TemporaryFolder() : m_path(std::filesystem::temp_directory_path() / "kavrel-XXXXXX") {
        if (mkdtemp(m_path.data()) == nullptr) throw CFileException(errno, m_path);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { std::filesystem::remove_all(m_path); }

    const std::string& SystemPath() const { return m_path; }
    /// The path of a file in it, from its name in UTF-8.
    CString Path(const std::string& name) const { return FromSystemPath(m_path + "/" + name); }

    CString Write(const std::string& name, std::string_view bytes) const {
        WriteWholeFile(Path(name), bytes);
        return Path(name);
    }

private:
    std::string m_path;
};

/// Lays out the bytes of an archive without the help of CArchive.
class Bytes {
public:
    Bytes& U8(unsigned value) { return Little(value, 1); }
    Bytes& U16(unsigned value) { return Little(value, 2); }
    Bytes& I32(std::int32_t value) { return Little(value, 4); }
    Bytes& F64(double value) { return Little(std::bit_cast<std::uint64_t>(value), 8); }
    Bytes& F64(std::initializer_list<double> values) {
        for (const double value : values) F64(value);
        return *this;
    }
    Bytes& Raw(std::string_view bytes) {
        m_bytes += bytes;
        return *this;
    }
    /// A text of fewer than 255 bytes.
    Bytes& Text(const CString& text) { return U8(text.GetLength()).Raw(text.View()); }

    const std::string& Get() const { return m_bytes; }

private:
    Bytes& Little(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) m_bytes += static_cast<char>(value >> (8 * i));
        return *this;
    }

    std::string m_bytes;
};

std::string Store(auto& object) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
    ar.Close();
    return file.GetBytes();
}

void Load(auto& object, std::string bytes) {
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

/// Switches the process to a decimal comma while it lives, as a GUI toolkit may. The locale is
/// made by the build, and CTest tells the tests where.
class DecimalComma {
public:
    DecimalComma() {
        if (std::setlocale(LC_NUMERIC, "de_DE") == nullptr) {
            throw CException("the locale de_DE is missing: run this test through CTest");
        }
        std::locale::global(std::locale(std::locale::classic(), new Comma));
    }
    DecimalComma(const DecimalComma&) = delete;
    DecimalComma& operator=(const DecimalComma&) = delete;
    ~DecimalComma() { std::locale::global(std::locale::classic()); }

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
};

}  // namespace kavrel::test
