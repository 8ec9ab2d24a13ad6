/*
 * Drives the Qt backend with real widgets and simulated keys and clicks. WhenModal is given a
 * callback before the blocking call; the callback acts on the window once it is open, and the
 * expectations after DoModal check what reached the dialog's members. Other tests go the opposite
 * way, from a handler's changes to what the widgets show. The backend object has to exist before a
 * dialog runs, though a test may never mention it again.
 */
#include "kavrel/qt/backend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <thread>

#include <gmock/gmock.h>

#include "kavrel/platform/ui/status_bar.h"
#include "kavrel/qt/sketra_widget.h"
#include "kavrel/utility/window_tools.h"

#include "support/files.h"
#include "support/qt_user.h"
#include "support/sample_dialog.h"

namespace kavrel {
namespace {

using test::Click;
using test::Control;
using test::PressKey;
using test::SampleDialog;
using test::WhenModal;
using testing::ElementsAre;

// Reads from the model and not from the view, so rows scrolled out of sight are included.
QStringList Rows(const QListView& list) {
    QStringList rows;
    for (int i = 0; i < list.model()->rowCount(); ++i) {
        rows << list.model()->index(i, 0).data().toString();
    }
    return rows;
}

TEST(QtDialog, WhatTheUserEntersReachesTheMembers) {
    const QtBackend ui;
    SampleDialog dialog;
    WhenModal([](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "보기 대화 상자");
        EXPECT_FALSE(Control(window, SampleDialog::kHidden)->isVisible());
        Click(window, SampleDialog::kReverse);
        // The group box is made after the edit box, and must not take its clicks.
        Click(window, SampleDialog::kPath);
        // Typing "ad", stepping left and typing "bc" gives "abcd". A control that rewrote its text
        // or moved its cursor after each key would give something else.
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_D, Qt::Key_Left, Qt::Key_B, Qt::Key_C}) {
            PressKey(window, key);
        }
        QTest::keyClick(Control(window, SampleDialog::kUnit), Qt::Key_Down);
        auto* layers = Control<QListView>(window, SampleDialog::kLayers);
        // An item view takes the mouse on its viewport, and visualRect is in the viewport's
        // coordinates. Row 3 is the last of the four layers.
        QTest::mouseClick(layers->viewport(), Qt::LeftButton, {},
                          layers->visualRect(layers->model()->index(3, 0)).center());
        Click(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.path, "abcd");
    EXPECT_EQ(dialog.reverse, TRUE);
    // A control that is not visible is carried over like the others.
    EXPECT_EQ(dialog.hidden, TRUE);
    EXPECT_EQ(dialog.unit, 1);
    EXPECT_EQ(dialog.chosenLayer, "중심선"_kr);
}

TEST(QtDialog, WhatAHandlerChangesIsShown) {
    const QtBackend ui;
    SampleDialog dialog;
    dialog.onRun = [&] {
        // Thirty lines are meant to be more than the log can show, so selecting the newest has to
        // scroll the view.
        for (int i = 1; i <= 30; ++i) {
            dialog.log.SetCurSel(dialog.log.AddString(Formatted("%d번째 줄을 읽었습니다."_kr, i)));
        }
        dialog.layers.SetCurSel(dialog.layers.AddString("DITCH"));
        dialog.path = "/자료/평면.txt"_kr;
        dialog.reverse = TRUE;
        dialog.unit = 1;
        // This copies the members to the controls. The selection comes after it, because setting
        // the text of a line edit would clear it.
        dialog.UpdateData(FALSE);
        RequireDlgItem<CEdit>(dialog, SampleDialog::kPath).SetSel(0, -1);
    };
    WhenModal([](QWidget& window) {
        Click(window, SampleDialog::kRun);
        EXPECT_EQ(Control<QLineEdit>(window, SampleDialog::kPath)->selectedText(),
                  "/자료/평면.txt");
        EXPECT_TRUE(Control<QCheckBox>(window, SampleDialog::kReverse)->isChecked());
        EXPECT_EQ(Control<QComboBox>(window, SampleDialog::kUnit)->currentText(), "M");
        EXPECT_EQ(Rows(*Control<QListView>(window, SampleDialog::kLayers)),
                  QStringList({"0", "cl", "DITCH", "ROAD", "중심선"}));
        const auto* log = Control<QListView>(window, SampleDialog::kLog);
        // Rows count from 0, so the thirtieth line is row 29.
        EXPECT_EQ(log->currentIndex().row(), 29);
        // The centre of the current row lies inside the viewport only if the view has followed the
        // selection.
        EXPECT_TRUE(
            log->viewport()->rect().contains(log->visualRect(log->currentIndex()).center()));
        test::Screenshot(window, "sample-dialog");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.chosenLayer, "") << "only the user's choice notifies";
}

TEST(QtDialog, TabAndAcceleratorsFollowTheTemplate) {
    const QtBackend ui;
    SampleDialog dialog;
    WhenModal([](QWidget& window) {
        std::vector<int> stops;
        // There are eight stops, and the ninth entry shows the way back to the first. The object
        // name of a widget holds its control id.
        for (int i = 0; i < 9; ++i) {
            stops.push_back(window.focusWidget()->objectName().toInt());
            PressKey(window, Qt::Key_Tab);
        }
        using D = SampleDialog;
        EXPECT_THAT(stops, ElementsAre(D::kPath, D::kRun, D::kLayers, D::kUnit, D::kReverse,
                                       D::kLog, IDCANCEL, IDOK, D::kPath));
        // The loop's last Tab left the focus on kRun, so Alt+F really has to move it back to the
        // edit box.
        PressKey(window, Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(window.focusWidget(), Control(window, D::kPath));
        PressKey(window, Qt::Key_O, Qt::AltModifier);
        // A button may finish a press made by shortcut only after the key event has returned, so
        // the window is given time to close.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(QtDialog, EnterAndEscapeEndIt) {
    const QtBackend ui;
    // Return on the focused Cancel button presses that button and not the default one, while
    // Escape cancels even with the focus on OK. Key_Return and Key_Enter are the main key and the
    // one on the keypad.
    const struct {
        UINT templateId;
        int focus;
        Qt::Key key;
        int result;
    } cases[] = {
        {SampleDialog::kTemplate, SampleDialog::kPath, Qt::Key_Return, IDOK},
        {SampleDialog::kTemplate, SampleDialog::kLayers, Qt::Key_Enter, IDOK},
        {SampleDialog::kTemplate, IDCANCEL, Qt::Key_Return, IDCANCEL},
        {SampleDialog::kTemplate, IDOK, Qt::Key_Escape, IDCANCEL},
        {SampleDialog::kTemplateWithoutDefault, SampleDialog::kPath, Qt::Key_Return, IDOK},
    };
    for (const auto& way : cases) {
        SampleDialog dialog(way.templateId);
        WhenModal([&](QWidget& window) {
            Control(window, way.focus)->setFocus();
            PressKey(window, way.key);
            EXPECT_FALSE(window.isVisible());
        });
        EXPECT_EQ(dialog.DoModal(), way.result) << way.focus;
    }
}

TEST(QtDialog, AnExceptionFromAHandlerComesOutOfDoModal) {
    const QtBackend ui;
    SampleDialog dialog;
    dialog.onRun = [] { AfxThrowArchiveException(CArchiveException::endOfFile); };
    // Qt does not support exceptions thrown through its event loop, so what the handler throws has
    // to be carried past it and raised again from DoModal.
    WhenModal([](QWidget& window) { Click(window, SampleDialog::kRun); });
    EXPECT_THROW(dialog.DoModal(), CArchiveException);
}

TEST(QtDialog, AViewIsPaintedInItsControlAndFollowsItsDrawing) {
    const QtBackend ui;
    CSketraView view(1);
    SampleDialog dialog;
    // The dialog keeps only a pointer, so the view is declared first and outlives it.
    dialog.preview = &view;
    dialog.onRun = [&] {
        view.GetSketra()->SetLineColor(1);
        // The arc lies hundreds of millions of units from the origin; ZoomAll brings it into
        // sight.
        view.GetSketra()->Arc(2e8, 5e8, 1000, 0, 270);
        view.ZoomAll();
    };
    WhenModal([&](QWidget& window) {
        const QRect place = Control<SketraWidget>(window, SampleDialog::kPreview)->geometry();
        // Takes the pixels from the screen and does not ask the widget to render itself, so a
        // repaint that was never requested would be noticed.
        const auto shown = [&] {
            return window.screen()->grabWindow(window.winId()).toImage().copy(place);
        };
        const QImage empty = shown();
        Click(window, SampleDialog::kRun);
        // The repaint comes from the event loop after the handler has returned, hence the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() != empty; }));
        // The view must know the size of its control in pixels, or its zoom would fit some other
        // area.
        EXPECT_EQ(view.GetSizeSpace(), CSize(place.width(), place.height()));
        test::Screenshot(window, "sample-preview");
    });
    dialog.DoModal();
}

TEST(QtDialog, OpensWhereItWasPlaced) {
    const QtBackend ui;
    SampleDialog dialog;
    // The place is set during initialisation and has to survive the opening of the window.
    dialog.onInit = [&] { PlaceWindow(&dialog, 8, nullptr, 0); };
    WhenModal([](QWidget& window) {
        // The available area leaves out panels and task bars, so the corner can differ from that
        // of the full screen.
        const QPoint corner = window.screen()->availableGeometry().bottomRight();
        // A window manager may shift it by its frame.
        EXPECT_LT((window.geometry().bottomRight() - corner).manhattanLength(), 10);
    });
    dialog.DoModal();
}

TEST(QtBackend, AHandlerShowsAMessageOverItsDialog) {
    const QtBackend ui;
    SampleDialog dialog;
    // The text begins like markup, but the box must hold it as it was given.
    dialog.onRun = [] { AfxMessageBox("<b>파일을 읽을 수 없습니다 !"_kr, MB_ICONEXCLAMATION); };
    WhenModal([](QWidget& window) {
        // The inner callback is set up before the click, because the click returns only when the
        // message box has closed. The click on OK then reaches the outer dialog again.
        WhenModal([&window](QWidget& inner) {
            const auto& box = dynamic_cast<QMessageBox&>(inner);
            EXPECT_EQ(box.parentWidget(), &window);
            EXPECT_EQ(box.text(), "<b>파일을 읽을 수 없습니다 !");
            EXPECT_EQ(box.icon(), QMessageBox::Warning);
            test::Screenshot(inner, "message");
        });
        Click(window, SampleDialog::kRun);
        Click(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(QtBackend, AFileDialogFiltersAndGivesAPathThatOpens) {
    const QtBackend ui;
    const test::TemporaryFolder folder;
    // The code page has no such letter.
    folder.Write("평면-ő.txt", "content");
    // The filter for text files must hide this one, which is why a single row is expected below.
    folder.Write("other.dxf", "");
    CFileDialog dialog(TRUE, "*.txt", folder.Path(""), 6,
                       "평면(*.txt,*.prt)|*.txt;*.prt|전체(*.*)|*.*||"_kr);
    dialog.SetTitle("평면선형 파일"_kr);
    WhenModal([](QWidget& window) {
        auto& chooser = dynamic_cast<QFileDialog&>(window);
        EXPECT_EQ(chooser.windowTitle(), "평면선형 파일");
        // "*.*" has to become "*" for Qt, whose pattern would otherwise leave out names without a
        // dot.
        EXPECT_EQ(chooser.nameFilters(),
                  QStringList({"평면(*.txt,*.prt) (*.txt *.prt)", "전체(*.*) (*)"}));
        const auto* files = chooser.findChild<QListView*>("listView");
        // Qt's file dialog reads the folder in the background, so the row appears only after a
        // while.
        EXPECT_TRUE(
            QTest::qWaitFor([=] { return files->model()->rowCount(files->rootIndex()) == 1; }));
        test::Screenshot(window, "file-dialog");
        chooser.findChild<QLineEdit*>("fileNameEdit")->setText("평면-ő.txt");
        // QFileDialog declares its own accept as protected; through the base class it can be
        // called, and the override still runs.
        static_cast<QDialog&>(chooser).accept();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The path went through a CString although the code page lacks one of its letters, so it has
    // to be in a form that still opens the file.
    EXPECT_EQ(ReadWholeFile(dialog.GetPathName()), "content");

    // A callback that does nothing leaves the chooser unanswered, which counts as cancelling.
    WhenModal([](QWidget&) {});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(QtBackend, ProgressShowsInTheStatusBarWithoutAnEventLoop) {
    QMainWindow window;
    window.resize(500, 60);
    const QtBackend ui(window.statusBar());
    window.show();

    CStatusBar status;
    status.Create();
    status.SetPaneText(0, "삼각망 생성중..."_kr);
    CProgressCtrl progress;
    progress.Create(WS_VISIBLE, CRect(250, 1, 400, 18), &status, 0);
    progress.SetRange32(0, 70000);
    // No events are processed between this call and the checks, as in a long calculation that
    // never returns to the event loop. 42000 of 70000 is 60%.
    progress.SetPos(42000);

    EXPECT_EQ(window.statusBar()->currentMessage(), "삼각망 생성중...");
    const auto* bar = window.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), "60%");
    EXPECT_EQ(bar->x(), 250);
    test::Screenshot(window, "progress");
    progress.DestroyWindow();
    // The bar must be gone at once, since no event loop runs here that could carry out a deferred
    // deletion.
    EXPECT_EQ(window.findChild<QProgressBar*>(), nullptr);
}

TEST(QtBackend, TheEventLoopDispatchesWhatAWorkerPosts) {
    struct Receiver : CWnd {
        LRESULT WindowProc(UINT /*nMsg*/, WPARAM wParam, LPARAM /*lParam*/) override {
            return static_cast<LRESULT>(sum += wParam);
        }
        WPARAM sum = 0;
    } receiver;
    receiver.Create("", 0, CRect());
    const QtBackend ui;
    // Handles whatever is already pending, so that the message can arrive only if the worker's
    // post itself wakes the loop.
    QApplication::processEvents();
    // The worker has ended before the wait begins, so WindowProc has to be called from this
    // thread's event loop. The thread gets a copy of the handle and not the window object.
    std::thread([handle = receiver.m_hWnd] { PostMessage(handle, WM_USER, 5, 0); }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.sum == 5; }));
}

}  // namespace
}  // namespace kavrel
