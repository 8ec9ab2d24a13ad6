/*
 * Runs dialogs, message boxes and file choosers as modal Qt windows over the active one, and
 * mirrors a CStatusBar in a QStatusBar. The constructor installs DispatchSoon as the message
 * alarm, which queues DispatchPostedMessages on the event loop. ShowStatus compares the bar with
 * what it showed last, so it can be called after every small change. Its progress widget lives as
 * long as calls find a visible progress control.
 */
#include "kavrel/qt/backend.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QtMath>

#include "kavrel/platform/ui/status_bar.h"
#include "kavrel/qt/internal/dialog_widget.h"
#include "kavrel/qt/internal/geometry.h"
#include "kavrel/qt/text.h"

namespace kavrel {
namespace {

/// The bits of a message box's type that name its icon.
constexpr UINT kIconMask = 0xF0;

// The alarm is shared by the backends, so the last one to end takes it away.
int livingBackends = 0;

// Queued, so the messages are dispatched from the event loop in the thread of qApp, whichever
// thread calls this, and never inside the caller.
void DispatchSoon() {
    QMetaObject::invokeMethod(qApp, &DispatchPostedMessages, Qt::QueuedConnection);
}

QWidget* ActiveWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : QApplication::activeWindow();
}

QStringList NameFilters(const std::vector<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        // "*.*" means every file, also one without an extension.
        for (const CString& pattern : filter.patterns) {
            patterns << (pattern == "*.*" ? "*" : ToQString(pattern));
        }
        // Builds the form that QFileDialog parses: the name "Drawings" with "*.dxf" and "*.dwg"
        // gives "Drawings (*.dxf *.dwg)".
        names << ToQString(filter.name) + " (" + patterns.join(' ') + ')';
    }
    return names;
}

void SetPurpose(QFileDialog& chooser, const FileRequest& request) {
    switch (request.purpose) {
        case FileRequest::open:
            chooser.setFileMode(QFileDialog::ExistingFile);
            break;
        case FileRequest::save:
            chooser.setAcceptMode(QFileDialog::AcceptSave);
            chooser.setDefaultSuffix(ToQString(request.defaultExtension));
            // QFileDialog asks before overwriting by default, so a missing flag has to switch that
            // off.
            chooser.setOption(QFileDialog::DontConfirmOverwrite,
                              (request.flags & OFN_OVERWRITEPROMPT) == 0);
            break;
        case FileRequest::folder:
            chooser.setFileMode(QFileDialog::Directory);
            chooser.setOption(QFileDialog::ShowDirsOnly);
            break;
    }
}

/// Where the progress control lies in its bar, and as high as the real bar allows.
QRect ProgressPlace(const CProgressCtrl& progress, const CStatusBar& bar, int realHeight) {
    CRect place = progress.GetPlace();
    // The top stays and the difference in height goes to the bottom: in a bar of 20 pixels shown
    // 26 high, a bottom of 18 becomes 24.
    place.bottom += realHeight - bar.GetPlace().Height();
    return internal::ToQRect(place);
}

}  // namespace

QtBackend::QtBackend(QStatusBar* statusBar) : m_statusBar(statusBar) {
    ++livingBackends;
    SetMessageAlarm(DispatchSoon);
    // Picks up what was posted before the alarm was set.
    DispatchSoon();
}

QtBackend::~QtBackend() {
    if (--livingBackends == 0) SetMessageAlarm(nullptr);
    // Null if the status bar, its Qt parent, has already deleted it.
    delete m_progressBar;
}

void QtBackend::RunModal(CDialog& dialog) {
    internal::DialogWidget(dialog, ActiveWindow()).Run();
}

void QtBackend::ShowMessage(const CString& text, UINT type) {
    // The icon bits are compared alone, so that other flags in the type don't hide the warning.
    const bool warns = (type & kIconMask) == MB_ICONEXCLAMATION;
    QMessageBox box(warns ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QApplication::applicationDisplayName(), ToQString(text), QMessageBox::Ok,
                    ActiveWindow());
    // By default Qt would render a text that looks like HTML as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

CString QtBackend::AskForPath(const FileRequest& request) {
    QFileDialog chooser(ActiveWindow(), ToQString(request.title), ToQPath(request.initialPath));
    SetPurpose(chooser, request);
    // A filter's name shows its patterns already.
    chooser.setOption(QFileDialog::HideNameFilterDetails);
    if (!request.filters.empty()) chooser.setNameFilters(NameFilters(request.filters));
    if (chooser.exec() != QDialog::Accepted) return {};
    return FromQPath(chooser.selectedFiles().value(0));
}

void QtBackend::ShowStatus(const CStatusBar& bar) {
    // Also null once the host has destroyed its status bar, since m_statusBar is a QPointer.
    if (m_statusBar == nullptr) return;
    const CProgressCtrl* progress = bar.GetProgressCtrl();
    const bool starts = progress != nullptr && m_progressBar == nullptr;
    // The host may have shown a text of its own since the last computation.
    if (const CString text = bar.GetPaneText(0); text != m_statusText || starts) {
        m_statusText = text;
        m_statusBar->showMessage(ToQString(text));
    }
    if (progress == nullptr) {
        // The QPointer turns null with this, so the next visible progress control counts as a
        // start again.
        delete m_progressBar;
        return;
    }
    if (starts) {
        // Placed by hand: a widget added with addWidget may be hidden while the status bar shows a
        // message.
        m_progressBar = new QProgressBar(m_statusBar);
        m_progressBar->setGeometry(ProgressPlace(*progress, bar, m_statusBar->height()));
        m_progressBar->show();
    }
    // The widget repaints itself at once, and only when the step can be seen.
    m_progressBar->setRange(progress->GetLower(), progress->GetUpper());
    // Must follow setRange, because QProgressBar ignores a value outside its current range.
    m_progressBar->setValue(progress->GetPos());
}

CSize QtBackend::GetScreenSize() const {
    const QScreen* screen = QApplication::primaryScreen();
    return screen != nullptr ? internal::FromQRect(screen->availableGeometry()).Size()
                             : kNominalScreen;
}

CRect QtBackend::GetActiveWindowRect() const {
    const QWidget* window = ActiveWindow();
    return window != nullptr ? internal::FromQRect(window->geometry())
                             : UiBackend::GetActiveWindowRect();
}

CSize QtBackend::GetCharacterSize(const DialogTemplate& layout) const {
    const QFontMetricsF metrics(internal::DialogFont(layout));
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The mean over 52 letters, rounded up: 338 pixels in all give 6.5, and so 7.
    const double meanWidth = metrics.horizontalAdvance(letters) / letters.size();
    return {qCeil(meanWidth), qCeil(metrics.height())};
}

}  // namespace kavrel
