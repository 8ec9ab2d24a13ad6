/*
 * Takes the import dialogs from the first click to the finished line set, through the Qt backend
 * and with fixture files. The outer callback works the dialog, while nested ones answer the file
 * chooser and the layer choice that its buttons open. The set is examined only after the dialog
 * has ended.
 */
#include <QListView>

#include <gmock/gmock.h>

#include "kavrel/lineset/dxf/layer_dialog.h"
#include "kavrel/lineset/dxf/reader_dialog.h"
#include "kavrel/lineset/road_project/import_dialog.h"
#include "kavrel/qt/backend.h"

#include "support/imports.h"
#include "support/qt_user.h"

namespace kavrel {
namespace {

using test::Click;
using test::Control;
using test::WhenAskedForFile;
using test::WhenModal;

TEST(QtImportDialogs, RoadProjectFilesAreBrowsedForAndImported) {
    using Dialog = CImportRoadProjectDlg;
    const QtBackend ui;
    CLineInfoApp set;
    WhenModal([](QWidget& window) {
        const auto browse = [&](int button, const char* name) {
            // The answer is arranged before the click, which does not return until the chooser has
            // closed. The other way round, the chooser would open with nobody to answer it.
            WhenAskedForFile(test::ImportFixture(name));
            Click(window, button);
        };
        browse(Dialog::kPlanButton, "plan_sheet.prt");
        browse(Dialog::kProfileButton, "profile_export.txt");
        browse(Dialog::kGroundButton, "ground.txt");
        Click(window, Dialog::kImportButton);
        // The newest line of the result list is its current row, so this reads the outcome of the
        // import just run.
        EXPECT_EQ(Control<QListView>(window, Dialog::kResultList)->currentIndex().data().toString(),
                  "Import 작업을 완료하였습니다.");
        EXPECT_FALSE(Control(window, Dialog::kFormatCombo)->isVisible());
        test::Screenshot(window, "road-project");
        // Cancel only closes the dialog. The import was done by the button before, so ImportRP
        // still returns 1 and the set keeps the data.
        Click(window, IDCANCEL);
    });
    EXPECT_EQ(set.ImportRP(), 1);
    test::ExpectFixturePlan(set);
    test::ExpectFixtureProfileAndGround(set);
}

// Runs as the follow-up to the file choice, when the layer dialog opens on top of the reader
// dialog. The row's text is checked before the click, so a changed order of the layers shows up
// here and not as a wrong line later.
void ChooseCentreLine(QWidget& window) {
    auto* layers = Control<QListView>(window, CSelectLayerDlg::kLayerList);
    const QModelIndex row = layers->model()->index(2, 0);
    EXPECT_EQ(row.data().toString(), "중심선");
    QTest::mouseClick(layers->viewport(), Qt::LeftButton, {}, layers->visualRect(row).center());
    test::Screenshot(window, "layer-choice");
    Click(window, IDOK);
}

TEST(QtImportDialogs, ALayerOfADrawingIsPreviewedAndImported) {
    using Dialog = CReadLineOnDxfDlg;
    const QtBackend ui;
    CLineInfoApp set;
    WhenModal([](QWidget& window) {
        // Grabbed before a file is read, as the picture to compare with. grab renders the widget
        // directly, so no repaint has to be awaited.
        const QImage emptyPreview = Control(window, Dialog::kPreview)->grab().toImage();
        WhenAskedForFile(test::ImportFixture("road.dxf"), ChooseCentreLine);
        Click(window, Dialog::kReadButton);
        EXPECT_NE(Control(window, Dialog::kPreview)->grab().toImage(), emptyPreview);
        // The unit and the check box are set after reading but before OK, so the import has to use
        // the choices as they stand at the end.
        QTest::keyClick(Control(window, Dialog::kUnitCombo), Qt::Key_Down);
        Click(window, Dialog::kRemoveCurveEndsCheck);
        test::Screenshot(window, "dxf-reader");
        Click(window, IDOK);
    });
    EXPECT_EQ(Dialog(&set).DoModal(), IDOK);
    // A failure has to stop the test here, because the line at index 1 is dereferenced next.
    ASSERT_EQ(set.GetLinesu(), 2);
    EXPECT_EQ(set.GetLine(1)->m_xyBp, CDPoint(235e6, 412e6));
    EXPECT_EQ(set.GetLine(1)->GetQtyIp(), 3);
}

}  // namespace
}  // namespace kavrel
