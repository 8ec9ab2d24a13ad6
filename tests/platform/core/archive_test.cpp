/*
 * Checks how values become bytes and come back, how data that cannot be right is refused, and how
 * files behave when the system fails them. An archive works on a file through a buffer, so some
 * tests choose one of a few bytes to make values and line ends straddle two fills. Closing a
 * storing archive writes the buffer out, and errors of the disk come up there.
 */
#include "kavrel/platform/core/archive.h"

#include <bit>
#include <csignal>
#include <limits>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "support/files.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using test::Bytes;

template <class T>
concept Storable = requires(CArchive& ar, T value) {
    ar << value;
};
// The size of long differs between platforms, and its layout would too; neither it nor bool may be
// stored.
static_assert(Storable<int> && Storable<double> && !Storable<long> && !Storable<bool>);

TEST(Archive, LaysNumbersOutLittleEndianWithoutGaps) {
    CMemFile file;
    CArchive out(&file, CArchive::store);
    out << BYTE{1} << WORD{0x0203} << -2 << 1.5;
    out.Close();
    // The length of 15, which is 1 + 2 + 4 + 8, is given because the zero bytes would otherwise
    // end the string early.
    EXPECT_EQ(file.GetBytes(), std::string("\1\3\2\xFE\xFF\xFF\xFF\0\0\0\0\0\0\xF8\x3F", 15));

    CArchive in(&file, CArchive::load, 4);
    in.Skip(1);
    EXPECT_EQ(in.Read<WORD>(), 0x0203);
    // The buffer of 4 has read one byte more than the 3 taken. Close has to give it back, or the
    // next archive would start at byte 4.
    in.Close();
    CArchive rest(&file, CArchive::load, 5);
    EXPECT_EQ(rest.Read<int>(), -2);
    EXPECT_EQ(rest.Read<double>(), 1.5);
    EXPECT_THROW(rest.Read<BYTE>(), CArchiveException);
    EXPECT_THROW(rest << 1, CArchiveException);
}

TEST(Archive, ChoosesTheLengthPrefixOfAText) {
    // 0xFF announces a two-byte length and 0xFFFF behind it a four-byte one, so 255 no longer fits
    // the first form. 0xFFFE already takes the longest form.
    const std::pair<int, Bytes> cases[] = {
        {0, Bytes().U8(0)},
        {254, Bytes().U8(254)},
        {255, Bytes().U8(0xFF).U16(255)},
        {0xFFFD, Bytes().U8(0xFF).U16(0xFFFD)},
        {0xFFFE, Bytes().U8(0xFF).U16(0xFFFF).I32(0xFFFE)},
    };
    for (const auto& [length, prefix] : cases) {
        const CString text('x', length);
        CMemFile file;
        CArchive(&file, CArchive::store) << text;
        EXPECT_EQ(file.GetBytes(), prefix.Get() + std::string(length, 'x')) << length;
        EXPECT_EQ(CArchive(&file, CArchive::load).Read<CString>(), text);
    }
}

TEST(Archive, RefusesALengthThatTheDataDoesNotBearOut) {
    // Three bytes promised but two present, a length far beyond the data, and a negative one.
    for (const Bytes& bytes : {Bytes().U8(3).Raw("ab"), Bytes().U8(0xFF).U16(0xFFFF).I32(INT_MAX),
                               Bytes().U8(0xFF).U16(0xFFFF).I32(-1)}) {
        CMemFile file(bytes.Get());
        CString text = "kept";
        EXPECT_THROW(CArchive(&file, CArchive::load) >> text, CArchiveException);
        EXPECT_EQ(text, "kept");
    }
}

TEST(Archive, ReadsLinesWithAnyEnd) {
    // With a buffer of 2 the first \r\n falls into two fills and must still end one line. A lone
    // \r ends a line too, and the last line needs no end.
    CMemFile file("a\r\n\nb\r12\r\r\nlast");
    CArchive ar(&file, CArchive::load, 2);
    std::vector<CString> lines;
    for (CString line; ar.ReadString(line);) {
        lines.push_back(line);
        EXPECT_EQ(ar.GetLineCount(), std::ssize(lines));
    }
    EXPECT_THAT(lines, testing::ElementsAre("a", "", "b", "12", "", "last"));
    EXPECT_EQ(ar.GetPosition(), file.GetBytes().size());
}

TEST(Archive, NamesTheByteOfACountOrANumberThatCanNotBeRight) {
    const auto whatOf = [](const Bytes& bytes, auto read) {
        CMemFile file(bytes.Get());
        CArchive ar(&file, CArchive::load, 3);
        try {
            read(ar);
        } catch (const CArchiveException& error) {
            EXPECT_EQ(error.m_cause, CArchiveException::badIndex);
            return std::string(error.what());
        }
        return std::string("nothing");
    };
    // The message names the byte where the value starts, not the one after it.
    EXPECT_THAT(whatOf(Bytes().U8(7).I32(-5), [](CArchive& ar) { ar.Skip(1), ar.ReadCount(); }),
                testing::EndsWith("a count of -5 at byte 1 (0x1)"));
    // The doubles start at bytes 26 and 26 + 8 = 34, the float at 42.
    const Bytes numbers =
        Bytes()
            .Raw(std::string(26, 'x'))
            .F64(1.0)
            .F64(NAN)
            .I32(std::bit_cast<std::int32_t>(std::numeric_limits<float>::infinity()));
    const auto readAll = [](CArchive& ar) { ar.Skip(26), ar.Read<double>(), ar.Read<double>(); };
    EXPECT_EQ(whatOf(numbers, readAll), "nothing") << "only where it is asked to";
    EXPECT_THAT(whatOf(numbers,
                       [&](CArchive& ar) {
                           ar.RefuseNonFiniteNumbers();
                           readAll(ar);
                       }),
                testing::EndsWith("a number that is not finite at byte 34 (0x22)"));
    EXPECT_THAT(whatOf(numbers,
                       [](CArchive& ar) {
                           ar.RefuseNonFiniteNumbers();
                           ar.Skip(42), ar.Read<float>();
                       }),
                testing::EndsWith("at byte 42 (0x2a)"));
}

TEST(Archive, ReportsAFullDiskInClose) {
    CFile file("/dev/full", CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    // The four bytes still fit the buffer, so the error comes up only in Close.
    ar << 1;
    try {
        ar.Close();
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
}

TEST(File, OpensKoreanNamesAndNamesOutsideTheCodePage) {
    const test::TemporaryFolder folder;
    CFile(folder.Path("") + "선형.dat"_kr, CFile::modeCreate | CFile::modeWrite).Write("ab", 2);
    EXPECT_EQ(std::filesystem::file_size(folder.SystemPath() + "/선형.dat"), 2u);
    EXPECT_EQ(ReadWholeFile(folder.Path("선형.dat")), "ab");

    std::filesystem::create_directory(folder.SystemPath() + "/😀");
    EXPECT_EQ(ReadWholeFile(folder.Write("😀/a", "c")), "c");

    EXPECT_FALSE(CFileFind().FindFile(folder.Path("missing")));
    EXPECT_FALSE(CFile().Open(folder.Path(""), CFile::modeRead));
    EXPECT_THROW(ReadWholeFile(folder.Path("missing")), CFileException);
}

TEST(File, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const test::TemporaryFolder folder;
    const CString path = folder.Write("a", "old");

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit goes down to 4 bytes, so it can be raised again afterwards. The signal
    // is ignored because its default action ends the process; the write then fails with an error
    // instead.
    const rlimit tiny{4, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_THROW(WriteWholeFile(path, "too long"), CFileException);
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(ReadWholeFile(path), "old");
    // One entry means that no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.SystemPath()), {}), 1);
}

TEST(File, ReadsATextOnlyAsFarAsItIsText) {
    const test::TemporaryFolder folder;
    const auto lineOfFault = [&](const std::string& bytes) {
        try {
            ReadTextFile(folder.Write("text", bytes));
        } catch (const CNotTextException& error) {
            return error.m_line;
        }
        return 0L;
    };
    // The reader takes 65536 bytes at a time: a line end may start one and end the next.
    const std::string chunk(65535, 'a');
    // The \r is the last of the first 65536 bytes and the \n the first of the next, and together
    // they count as one line end. In the case below, \r\r are two ends.
    EXPECT_EQ(lineOfFault(chunk + "\r\nb\r\n" + '\0'), 3);
    EXPECT_EQ(lineOfFault(chunk + "\r\rb\n\n" + '\0'), 5);
    // The y makes the second line one byte too long; without it the line just fits.
    EXPECT_EQ(lineOfFault("x\ny" + std::string(kLongestTextLine, 'z') + "\n"), 2);
    EXPECT_EQ(lineOfFault("x\n" + std::string(kLongestTextLine, 'z') + "\n"), 0);

    std::string everyOtherByte;
    for (int c = 1; c < 256; ++c) everyOtherByte += static_cast<char>(c);
    EXPECT_EQ(ReadTextFile(folder.Write("text", everyOtherByte)), everyOtherByte);
    // This source never ends, so the reader has to stop at a zero byte.
    EXPECT_THROW(ReadTextFile("/dev/zero"), CNotTextException);
    EXPECT_THROW(ReadTextFile(folder.Path("missing")), CFileException);
}

}  // namespace
}  // namespace kavrel
