/*
 * Loads a DXF file into a drawing in two stages. The whole file is first parsed into a separate
 * content object, and any expected failure becomes a message for the user. Only then is the
 * drawing changed, layers before entities, so a file that cannot be read leaves it as it was.
 */
#include <optional>
#include <utility>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/drawiface/dxf/internal/file_reader.h"
#include "kavrel/drawiface/dxf/internal/group_reader.h"
#include "kavrel/platform/core/file.h"
#include "kavrel/platform/ui/prompts.h"

namespace kavrel {
namespace {

/// Empty when the user cancels.
CString AskForFile(CWnd* parent) {
    CFileDialog dialog(TRUE, "dxf", {}, OFN_HIDEREADONLY,
                       "DXF 파일 (*.dxf)|*.dxf;*.DXF|모든 파일 (*.*)|*.*||"_kr, parent);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

// Exceptions other than the three caught here pass through to the caller.
std::optional<internal::DxfContent> ReadOrReport(const CString& path, CStringArray* messages) {
    CString reason;
    try {
        return internal::ReadDxf(ReadTextFile(path));
    } catch (const CNotTextException& error) {
        reason =
            Formatted("%ld번째 줄: 텍스트(ASCII) 형식의 DXF 파일이 아닙니다."_kr, error.m_line);
    } catch (const CFileException& error) {
        reason = error.m_cause == CFileException::fileNotFound ? "파일이 없습니다."_kr
                                                               : "파일을 열 수 없습니다."_kr;
    } catch (const internal::DxfError& error) {
        reason = Formatted("%ld번째 줄: %s"_kr, error.line, error.reason);
    }

    const CString message = Formatted("DXF 파일을 읽을 수 없습니다.\n%s\n%s"_kr, path, reason);
    // A caller's list takes the place of the message box, so no dialog interrupts it.
    if (messages != nullptr) {
        messages->Add(message);
    } else {
        AfxMessageBox(message, MB_ICONEXCLAMATION);
    }
    return std::nullopt;
}

}  // namespace

int CSketra::DxfIn(const CString& strPath, CStringArray* pMessages) {
    const CString path = strPath.IsEmpty() ? AskForFile(GetCWnd()) : strPath;
    // Cancelling returns 0 like a failed read, but adds no message.
    if (path.IsEmpty()) return 0;
    std::optional<internal::DxfContent> content = ReadOrReport(path, pMessages);
    if (!content) return 0;

    CSketra layers;
    for (const CObLayer& layer : content->layers) layers.AddLayer(layer.m_strKey) = layer;
    // The temporary drawing carries layers only, so the entities have to be added after this call.
    ReplaceContent(layers);
    for (auto& entity : content->entities) AddObject(std::move(entity));
    return 1;
}

}  // namespace kavrel
