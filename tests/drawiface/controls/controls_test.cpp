/*
 * Checks small controls and data objects without a real screen: pictures handed over as STGMEDIUM,
 * pane texts and progress, a folder dialog, a rich edit, a property list and the header of an AVI
 * file. Ownership is observed from outside, either by looking up a bitmap handle after a release
 * or by counting the calls that a ReleaseCounter gets. A ScriptedBackend supplies the dialog's
 * answers, which a test must queue before it opens the dialog.
 */
#include <climits>
#include <optional>

#include <gtest/gtest.h>

#include "kavrel/drawiface/controls/avi_file.h"
#include "kavrel/drawiface/controls/folder_dialog.h"
#include "kavrel/drawiface/controls/image_data_object.h"
#include "kavrel/drawiface/controls/pane_info.h"
#include "kavrel/drawiface/controls/small_controls.h"
#include "kavrel/platform/ui/scripted_backend.h"

#include "support/files.h"

namespace kavrel {
namespace {

const BITMAP kPicture{CSize(2, 1), {RGB(255, 0, 0), RGB(0, 0, 255)}};

STGMEDIUM NewMedium() {
    return {TYMED_GDI, CreateBitmapIndirect(&kPicture), nullptr};
}

// Relies on GetObject failing for a deleted handle. The pixels are compared too, so another bitmap
// under the same handle does not count.
bool Exists(const STGMEDIUM& medium) {
    BITMAP bitmap;
    return GetObject(medium.hBitmap, &bitmap) && bitmap == kPicture;
}

// Stands in a medium as the object to release in place of the bitmap. It lives on the stack, so
// Release only counts and deletes nothing.
struct ReleaseCounter final : IUnknown {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return ++releases; }

    int releases = 0;
};

TEST(ImageDataObject, GivesIndependentCopiesAndLeavesALentBitmapAlone) {
    FORMATETC format;
    STGMEDIUM lent = NewMedium();
    STGMEDIUM first;
    STGMEDIUM second;
    {
        CImageDataObject object;
        // Nothing is set yet, so there is no handle to copy.
        EXPECT_EQ(object.GetData(&format, &first), E_HANDLE);
        // FALSE leaves the bitmap with the caller. It must therefore outlive the object, and the
        // two copies must be bitmaps of their own.
        object.SetData(&format, &lent, FALSE);
        ASSERT_EQ(object.GetData(&format, &first), S_OK);
        ASSERT_EQ(object.GetData(nullptr, &second), S_OK);
    }
    for (STGMEDIUM* medium : {&lent, &first, &second}) {
        // Keeps the handle for a look after the release, whatever the call does to the medium
        // itself.
        const STGMEDIUM before = *medium;
        EXPECT_TRUE(Exists(before));
        ReleaseStgMedium(medium);
        EXPECT_FALSE(Exists(before));
    }
}

TEST(ImageDataObject, ReleasesEachOwnedMediumOnce) {
    FORMATETC format;
    STGMEDIUM replaced = NewMedium();
    ReleaseCounter counter;
    STGMEDIUM shared{TYMED_GDI, nullptr, &counter};

    std::optional<CImageDataObject> object(std::in_place);
    object->SetData(&format, &replaced, TRUE);
    // Setting the medium that is already held must not release it first, or the object would be
    // left with a deleted bitmap.
    object->SetData(&format, &replaced, TRUE);
    EXPECT_TRUE(Exists(replaced));
    object->SetData(&format, &shared, TRUE);
    EXPECT_FALSE(Exists(replaced));
    {
        // Copies share the owned medium. Two of them outlive the original, so the count stays 0
        // until the block ends and then becomes 1, not 3.
        const CImageDataObject copy(*object);
        CImageDataObject assigned;
        assigned = copy;
        object.reset();
        EXPECT_EQ(counter.releases, 0);
    }
    EXPECT_EQ(counter.releases, 1);
}

TEST(ImageDataObject, KnowsTwoInterfacesAndEndsWithItsLastUser) {
    FORMATETC format;
    STGMEDIUM medium = NewMedium();
    IDataObject* object = new CImageDataObject;
    object->SetData(&format, &medium, TRUE);
    void* found = nullptr;
    EXPECT_EQ(object->QueryInterface(IID{"IOther"}, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, &found), S_OK);
    EXPECT_EQ(object->QueryInterface(IID_IDataObject, &found), S_OK);
    EXPECT_EQ(found, object);
    // A new object counts no users. The refused query adds none and the two granted ones add two,
    // so the releases give 1 and then 0. The assertion stops the test here if the count is wrong,
    // as the next call might reach a deleted object.
    ASSERT_EQ(object->Release(), 1);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_FALSE(Exists(medium));
}

TEST(PaneInfo, CountsInTheChosenText) {
    CPaneInfo pane;
    pane.m_strText[0] = "7 files";
    // The number at the start of the text is read and the rest dropped: "7 files" becomes "8". The
    // other text, not set yet, counts from 0 down to -1.
    EXPECT_EQ(pane.Increment(false), 8);
    EXPECT_EQ(pane.Decrement(true), -1);
    EXPECT_EQ(pane.GetText(false), "8");
    EXPECT_EQ(pane.GetText(true), "-1");
    // At the largest int the count stays where it is instead of overflowing.
    pane.m_strText[0] = "2147483647";
    EXPECT_EQ(pane.Increment(false), INT_MAX);
}

TEST(PaneInfo, PassesProgressOnWhenItHasAControl) {
    CPaneInfo pane;
    pane.SetRange(0, 5);
    for (const int result : {pane.SetPos(1), pane.OffsetPos(1), pane.SetStep(1), pane.StepIt()}) {
        EXPECT_EQ(result, -1);
    }
    CProgressCtrl bar;
    pane.m_pProgress = &bar;
    pane.SetRange(0, 50);
    pane.SetStep(4);
    pane.SetPos(20);
    // Moves return the position before them: 20 here, then 23 for the step, which leaves the bar
    // at 23 + 4 = 27.
    EXPECT_EQ(pane.OffsetPos(3), 20);
    EXPECT_EQ(pane.StepIt(), 23);
    EXPECT_EQ(bar.GetPos(), 27);
    EXPECT_EQ(bar.GetUpper(), 50);
}

TEST(PaneInfo, TakesAFontAndCutsALongName) {
    const LOGFONT description{.lfHeight = 12, .lfFaceName = "Serif"};
    CFont font;
    font.CreateFontIndirect(&description);
    CPaneInfo pane;
    pane.SetFont(&font);
    EXPECT_EQ(pane.GetFont(), description);

    // A face name has room for 31 bytes and a terminator. After 30 letters one byte is left, half
    // of a Korean character, so the cut falls before that character.
    pane.SetFontName(CString('a', 30) + "굴림"_kr);
    EXPECT_EQ(pane.GetFontName(), CString('a', 30));
    EXPECT_EQ(pane.GetMode(), 0);
}

TEST(FolderDialog, TellsItsHooksAndIsCopiedWithItsPath) {
    struct Dialog : CFolderDialog {
        void OnInitDialog() override { events += "init "; }
        void OnSelChanged(_ITEMIDLIST* folder) override { events += folder->path + " "; }
        CString events;
    } dialog;
    ScriptedBackend ui;
    ui.AnswerPath("/roads");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The one queued answer is used up, so this run is cancelled. It still calls OnInitDialog,
    // reports no folder and keeps the earlier path.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.events, "init /roads init ");
    EXPECT_EQ(ui.FileRequests().at(1).purpose, FileRequest::folder);
    EXPECT_EQ(CFolderDialog(dialog).GetPathName(), "/roads");
}

TEST(SmallControls, ARichEditAnswersItsMessageAndAPropertyListFollowsItsSelection) {
    struct RichEdit : CTorvenRichEdit {
        using CTorvenRichEdit::m_bAutoURLDetect;
    } edit;
    edit.Create("", 0, CRect());
    EXPECT_EQ(edit.AutoURLDetect(TRUE), 0);
    EXPECT_TRUE(edit.m_bAutoURLDetect);

    PropertyItem_t items[] = {{"R", "600"}, {"A", "200"}};
    CQmPropertyListCtrl list;
    for (PropertyItem_t& item : items) {
        // The list holds pointers to the items, so the array is declared before it and outlives
        // it. Items and strings are added in the same order, which lets index 1 mean the same
        // entry in both.
        list.GetItemList()->AddTail(&item);
        list.AddString(item.name);
    }
    EXPECT_EQ(list.GetCurrentItem(), nullptr);
    list.Choose(1);
    EXPECT_EQ(list.GetCurrentItem(), &items[1]);
}

TEST(AviFile, IsOkOnlyWithItsHeader) {
    const test::TemporaryFolder folder;
    // "RIFF" must stand at byte 0 and "AVI " at byte 8. The four bytes between them are not held
    // against the size of the file.
    EXPECT_TRUE(CAVIFile(folder.Write("a.avi", "RIFF1234AVI LIST")).IsOK());
    EXPECT_FALSE(CAVIFile(folder.Write("b.avi", "RIFF1234WAVE")).IsOK());
    EXPECT_FALSE(CAVIFile(folder.Write("c.avi", "RIFF")).IsOK());
    EXPECT_FALSE(CAVIFile(folder.Path("missing.avi")).IsOK());
}

}  // namespace
}  // namespace kavrel
