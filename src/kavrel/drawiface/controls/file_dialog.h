#pragma once

#include "kavrel/platform/ui/prompts.h"

namespace kavrel {

/// The control library's file dialog. Its looks are the UiBackend's, as those of any other.
class CQmFileDialogBase : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
};

}  // namespace kavrel
