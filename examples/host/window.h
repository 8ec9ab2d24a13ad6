#pragma once

#include <QMainWindow>
#include <memory>

#include <kavrel/kavrel.h>
#include <kavrel/qt/backend.h>

namespace host {

/// Shows a set in plan, or a terrain. While it lives, Kavrel's dialogs are real ones.
class Window : public QMainWindow {
public:
    /// The survey may be null.
    Window(const kavrel::CLineInfoApp& set, std::unique_ptr<kavrel::CSketra> survey);
    ~Window() override;

    using Command = void (Window::*)();
    /// Shows an exception in a message box, since none may pass through Qt's event loop.
    void Run(Command command);

    void ShowPlan();
    void ShowTerrain();

    const kavrel::CLineInfoApp& Set() const { return m_set; }

private:
    QAction* AddCommand(QMenu& menu, const QString& text, Command command);

    void Open();
    void Save();
    void ImportRoadProject();
    void ImportVk();
    void ImportDxf();
    void Show(kavrel::CSketra& drawing, const QString& status);

    kavrel::CLineInfoApp m_set;
    std::unique_ptr<kavrel::CSketra> m_survey;
    kavrel::QtBackend m_backend{statusBar()};
    kavrel::CStatusBar m_progress;
    kavrel::CSketraView m_view{kavrel::TRUE};
};

/// Runs an application with that window until the user closes it.
void RunWindow(const kavrel::CLineInfoApp& set, std::unique_ptr<kavrel::CSketra> survey,
               bool showsTerrain);

}  // namespace host
