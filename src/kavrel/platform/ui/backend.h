#pragma once

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/ui/pixels.h"
#include "kavrel/platform/ui/prompts.h"

namespace kavrel {

class CDialog;
class CStatusBar;
struct DialogTemplate;

/// Puts dialogs, messages and progress in front of a person, or of a script. A backend is installed
/// for as long as it lives, and of several the newest serves. With none, nothing blocks: dialogs
/// cancel and messages go to standard error. All of it happens on the user-interface thread.
class UiBackend {
public:
    /// What serves where there is no screen. The character is that of a Korean 9-point font.
    static constexpr CSize kNominalScreen{1920, 1080};
    static constexpr CSize kNominalCharacter{7, 12};

    UiBackend(const UiBackend&) = delete;
    UiBackend& operator=(const UiBackend&) = delete;
    virtual ~UiBackend();

    /// May be null.
    static UiBackend* Current();

    /// Lets the user work an initialised dialog; one that is left open is cancelled. An exception
    /// from one of its handlers passes through.
    virtual void RunModal(CDialog& dialog) = 0;
    /// The type is that of AfxMessageBox.
    virtual void ShowMessage(const CString& text, UINT type) = 0;
    /// Empty when the user cancels.
    virtual CString AskForPath(const FileRequest& request) = 0;
    /// The bar's text or its progress has changed. Called for every step of a long computation,
    /// with no event loop running between them.
    virtual void ShowStatus(const CStatusBar& bar) = 0;

    // Measures, in pixels.

    virtual CSize GetScreenSize() const { return kNominalScreen; }
    /// The area over which a dialog opens.
    virtual CRect GetActiveWindowRect() const { return {CPoint(), GetScreenSize()}; }
    /// The mean width and the height of a character of the dialog's font.
    virtual CSize GetCharacterSize(const DialogTemplate&) const { return kNominalCharacter; }

protected:
    UiBackend();

private:
    UiBackend* m_older;
};

}  // namespace kavrel
