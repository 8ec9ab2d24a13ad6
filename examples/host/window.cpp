/*
 * Runs the host's window, in which a user opens, imports, saves and views alignment sets or a
 * terrain. Menu commands go through Run, which turns an exception into a message box. A command
 * that has changed the set ends in ShowPlan, which rebuilds it, draws it into a temporary sketch
 * and hands that to Show. Plan and terrain share one m_view, so each drawing replaces the one
 * before. RunWindow sets up Qt, schedules the first view and blocks until the application ends.
 */
#include "host/window.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <stdexcept>

#include <kavrel/qt/sketra_widget.h>
#include <kavrel/qt/text.h>

#include "host/drawings.h"
#include "host/inputs.h"
#include "host/terrain.h"

namespace host {
namespace {

using namespace kavrel;

/// Empty when the user cancels.
CString AskForSetFile(BOOL toOpen) {
    CFileDialog dialog(toOpen, "set", {}, OFN_OVERWRITEPROMPT,
                       "Alignment sets (*.set)|*.set|All files (*.*)|*.*||");
    dialog.DoModal();
    return dialog.GetPathName();
}

}  // namespace

Window::Window(const CLineInfoApp& set, std::unique_ptr<CSketra> survey)
    : m_set(set), m_survey(std::move(survey)) {
    QMenu& file = *menuBar()->addMenu("&File");
    AddCommand(file, "&Open...", &Window::Open)->setShortcut(QKeySequence::Open);
    AddCommand(file, "&Save as...", &Window::Save)->setShortcut(QKeySequence::Save);
    file.addSeparator();
    AddCommand(file, "Import &Road Project...", &Window::ImportRoadProject);
    AddCommand(file, "Import &VK2005...", &Window::ImportVk);
    AddCommand(file, "Import &DXF...", &Window::ImportDxf);
    file.addSeparator();
    file.addAction("&Quit", this, &QWidget::close)->setShortcut(QKeySequence::Quit);

    QMenu& view = *menuBar()->addMenu("&View");
    AddCommand(view, "&Plan", &Window::ShowPlan);
    // ShowTerrain dereferences m_survey, so the command is disabled without one.
    AddCommand(view, "&Terrain", &Window::ShowTerrain)->setEnabled(m_survey != nullptr);

    m_progress.Create();
    setCentralWidget(new SketraWidget(m_view));
    resize(1400, 850);
}

Window::~Window() {
    // Qt's base destructor would delete the widget only after the members, m_view among them, are
    // gone.
    delete takeCentralWidget();  // before the view that it shows
}

QAction* Window::AddCommand(QMenu& menu, const QString& text, Command command) {
    return menu.addAction(text, this, [this, command] { Run(command); });
}

void Window::Run(Command command) {
    try {
        (this->*command)();
    } catch (const std::exception& error) {
        QMessageBox::warning(this, QApplication::applicationDisplayName(), error.what());
    }
}

void Window::Open() {
    const CString path = AskForSetFile(TRUE);
    if (path.IsEmpty()) return;
    // When LoadSet throws, the assignment doesn't happen and the window keeps its set.
    m_set = LoadSet(path);
    ShowPlan();
}

void Window::Save() {
    const CString path = AskForSetFile(FALSE);
    if (path.IsEmpty()) return;
    SaveSet(m_set, path);
    statusBar()->showMessage("Saved " + ToQPath(path));
}

void Window::ImportRoadProject() {
    if (m_set.ImportRP()) ShowPlan();
}

void Window::ImportVk() {
    if (m_set.ImportVK()) ShowPlan();
}

void Window::ImportDxf() {
    if (RunDxfDialog(m_set) > 0) ShowPlan();
}

void Window::ShowPlan() {
    CString status = Formatted("Alignments: %ld", m_set.GetLinesu());
    // Problems of the build don't stop the drawing: each is appended to the status after a bar.
    for (const Problem& problem : Build(m_set)) status += "  |  " + problem.Line();
    CSketra plan;
    DrawPlan(m_set, plan);
    Show(plan, ToQString(status));
}

void Window::ShowTerrain() {
    CSketra terrain;
    // An exception here skips Show, so the previous drawing stays in view.
    DrawTerrain(*m_survey, terrain, &m_progress);
    Show(terrain, "Terrain");
}

void Window::Show(CSketra& drawing, const QString& status) {
    m_view.GetSketra()->ReplaceContent(drawing);
    m_view.ZoomAll();
    statusBar()->showMessage(status);
}

void RunWindow(const CLineInfoApp& set, std::unique_ptr<CSketra> survey, bool showsTerrain) {
    // Qt would abort.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        throw std::runtime_error("--window needs a display");
    }
    // QApplication keeps references to the count and the arguments, so these locals must outlive
    // it and are declared first.
    char name[] = "kavrel-host";
    char* arguments[] = {name, nullptr};
    int count = 1;
    const QApplication application(count, arguments);

    // Declared after the application, so that it is destroyed before it, as Qt requires of
    // widgets.
    Window window(set, std::move(survey));
    window.show();
    // Once the window is on the screen, where its status bar can show the progress.
    constexpr int kMillisecondsToAppear = 100;
    QTimer::singleShot(kMillisecondsToAppear, &window, [&] {
        window.Run(showsTerrain ? &Window::ShowTerrain : &Window::ShowPlan);
    });
    QApplication::exec();
}

}  // namespace host
