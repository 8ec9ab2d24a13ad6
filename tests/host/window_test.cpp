/*
 * Drives the host window through its menu commands and checks the alignment set and the status bar
 * that result. Handlers for a modal dialog or a file prompt are registered before Choose triggers
 * the command that needs them, since the trigger doesn't return until the dialog has closed. The
 * first test carries one set through three imports, a save, a refused open and a good one.
 */
#include "host/window.h"

#include <QAction>
#include <QMessageBox>

#include <gmock/gmock.h>

#include "host/sample.h"
#include "support/files.h"
#include "support/imports.h"
#include "support/qt_user.h"

namespace kavrel {
namespace {

using test::Click;
using test::WhenAskedForFile;
using test::WhenModal;

// Triggers the first action found whose text, without ampersands, begins with `command`, so of two
// commands with the same beginning the earlier one is taken. FAIL leaves only this helper; the
// calling test goes on.
void Choose(host::Window& window, const QString& command) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text().remove('&').startsWith(command)) return action->trigger();
    }
    FAIL() << "no command " << command.toStdString();
}

TEST(HostWindow, ImportsFromItsMenuThenSavesAndOpens) {
    const test::TemporaryFolder folder;
    host::Window window(CLineInfoApp(), nullptr);
    window.show();

    WhenModal([](QWidget& dialog) {
        WhenAskedForFile(test::ImportFixture("plan_export.txt"));
        Click(dialog, CImportRoadProjectDlg::kPlanButton);
        Click(dialog, CImportRoadProjectDlg::kImportButton);
    });
    Choose(window, "Import Road Project");
    WhenAskedForFile(folder.Path("one.set"));
    Choose(window, "Save");

    WhenAskedForFile(test::ImportFixture("road.vkd"));
    Choose(window, "Import VK2005");
    WhenModal([](QWidget& dialog) {
        WhenAskedForFile(test::ImportFixture("road.dxf"), [](QWidget& layers) {
            Click(layers, CSelectLayerDlg::kAllCheck);
            Click(layers, IDOK);
        });
        Click(dialog, CReadLineOnDxfDlg::kReadButton);
        Click(dialog, IDOK);
    });
    Choose(window, "Import DXF");
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith("Alignments: 4"));
    EXPECT_TRUE(window.Set().GetLine(3)->IsBuilt());

    QString complaint;
    WhenAskedForFile(test::ImportFixture("road.vkd"),
                     [&](QWidget& box) { complaint = dynamic_cast<QMessageBox&>(box).text(); });
    Choose(window, "Open");
    EXPECT_THAT(complaint.toStdString(), testing::HasSubstr("road.vkd: the archive"));
    // The refused open leaves the four alignments in place.
    EXPECT_EQ(window.Set().GetLinesu(), 4);

    WhenAskedForFile(folder.Path("one.set"));
    Choose(window, "Open");
    // The file was saved after the first import alone, so its one alignment replaces the four.
    EXPECT_EQ(window.Set().GetLinesu(), 1);
    test::ExpectFixturePlan(window.Set());
}

TEST(HostWindow, ShowsTheProgressOfTheTerrainInItsStatusBar) {
    host::Window window(host::SampleSet(), host::SampleSurvey());
    window.show();
    QStringList messages;
    // Declared after `messages`, so it is destroyed first and ends the connection before the list
    // that the lambda writes to is gone.
    QObject context;
    QObject::connect(window.statusBar(), &QStatusBar::messageChanged, &context,
                     [&](const QString& text) { messages << text; });
    Choose(window, "Terrain");
    EXPECT_TRUE(messages.contains("삼각망 생성중..."));
    EXPECT_EQ(messages.last(), "Terrain");
    EXPECT_EQ(window.statusBar()->findChild<QProgressBar*>(), nullptr);
}

}  // namespace
}  // namespace kavrel
