/*
 * Provides a dialog whose templates are registered by the dialog object itself, so a test needs no
 * other setup. Values pass between the public members and the controls in DoDataExchange, and the
 * onInit and onRun hooks let a test step in when the dialog opens or its button is clicked.
 */
#pragma once

#include <functional>

#include "kavrel/platform/ui/dialog.h"
#include "kavrel/platform/ui/module.h"

namespace kavrel::test {

/// Registers a module while it lives.
class ScopedModule {
public:
    // The resources are handed on by address, so they should outlive this object.
    explicit ScopedModule(const ModuleResources& resources, BOOL system = FALSE) {
        AfxInitExtensionModule(m_state, &resources);
        new CDynLinkLibrary(m_state, system);
    }
    // A copy would terminate a module state that it had not initialised itself.
    ScopedModule(const ScopedModule&) = delete;
    ScopedModule& operator=(const ScopedModule&) = delete;
    ~ScopedModule() { AfxTermExtensionModule(m_state); }

private:
    AFX_EXTENSION_MODULE m_state;
};

/// A dialog with a control of every kind.
class SampleDialog : public CDialog {
public:
    static constexpr UINT kTemplate = 9000;
    /// The same without the OK button.
    static constexpr UINT kTemplateWithoutDefault = 9001;
    // The ids count on from 100, so kPreview is 107.
    enum Id { kPath = 100, kRun, kLayers, kLog, kUnit, kReverse, kHidden, kPreview };

    explicit SampleDialog(UINT templateId = kTemplate) : CDialog(templateId) {}

    CString path;
    BOOL reverse = FALSE;
    // Its check box lacks WS_VISIBLE, but the value is exchanged all the same.
    BOOL hidden = TRUE;
    // Index into kUnits: 0 is MM, 1 is M.
    int unit = 0;
    CListBox layers;
    CListBox log;
    CWnd* preview = nullptr;  ///< bound to the custom control, if set
    CString chosenLayer;
    std::function<void()> onInit = [] {};
    std::function<void()> onRun = [] {};

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kPath, path);
        DDX_Check(pDX, kReverse, reverse);
        DDX_Check(pDX, kHidden, hidden);
        DDX_CBIndex(pDX, kUnit, unit);
        DDX_Control(pDX, kLayers, layers);
        DDX_Control(pDX, kLog, log);
        if (preview != nullptr) DDX_Control(pDX, kPreview, *preview);
    }

    BOOL OnInitDialog() override {
        // Must come first: as in MFC, it runs the data exchange that binds `layers` to its
        // control, without which AddString has no list to fill. The hook runs last and finds the
        // names in place.
        CDialog::OnInitDialog();
        for (const CString& name : {"ROAD"_kr, "중심선"_kr, "cl"_kr}) layers.AddString(name);
        onInit();
        return TRUE;
    }

    MessageMap GetMessageMap() const override {
        // Static, so that the returned map can refer to it after the call.
        static constexpr MessageMapEntry kMap[] = {
            On<&SampleDialog::OnRun>(BN_CLICKED, kRun),
            On<&SampleDialog::OnLayer>(LBN_SELCHANGE, kLayers),
        };
        return kMap;
    }

private:
    void OnRun() { onRun(); }
    // Reads the name back by its position in the list, which LBS_SORT may make different from the
    // order of adding.
    void OnLayer() { layers.GetText(layers.GetCurSel(), chosenLayer); }

    using enum ControlKind;
    static constexpr DWORD kStop = WS_VISIBLE | WS_TABSTOP;
    static constexpr const char* kUnits[] = {"MM", "M"};
    static constexpr const char* kLayerNames[] = {"0"};
    // The OK button has to stay last, because kTemplateWithoutDefault takes 12 of these 13 rows by
    // cutting off the end.
    static constexpr ControlTemplate kControls[] = {
        {IDC_STATIC, staticText, "지반고 정보 파일(&F) :", {11, 15, 73, 10}, WS_VISIBLE | SS_RIGHT},
        {kPath, editBox, "", {91, 12, 124, 13}, kStop | WS_BORDER},
        {IDC_STATIC, groupBox, "", {3, 0, 280, 174}},
        {kRun, pushButton, "불러오기 수행(&R)", {218, 10, 59, 17}, kStop},
        {kLayers, listBox, "", {11, 32, 70, 50}, kStop | LBS_SORT | WS_VSCROLL, kLayerNames},
        {kPreview, custom, "Custom1", {150, 32, 127, 110}, WS_VISIBLE, {}, "CSketraView"},
        {IDC_STATIC, staticText, "단위 :", {91, 35, 21, 8}},
        {kUnit, dropDownList, "", {114, 32, 30, 42}, kStop, kUnits},
        {kHidden, checkBox, "추가로 작성", {91, 66, 49, 11}, WS_TABSTOP},
        {kReverse, checkBox, "반대방향", {91, 52, 40, 11}, kStop},
        {kLog, listBox, "", {11, 88, 133, 54}, kStop | WS_VSCROLL},
        {IDCANCEL, pushButton, "취 소 (&C)", {227, 150, 50, 17}, kStop},
        {IDOK, defaultButton, "확 인 (&O)", {174, 150, 50, 17}, kStop},
    };
    static constexpr DialogTemplate kDialogs[] = {
        {kTemplate, "보기 대화 상자", 287, 177, "굴림", 9, kControls},
        {kTemplateWithoutDefault, "", 287, 177, "굴림", 9, {kControls, std::size(kControls) - 1}},
    };
    static constexpr ModuleResources kResources{kDialogs};

    // Registered only after the CDialog base is constructed, so the template can be found when the
    // dialog opens but not in the base constructor. As the last member it is also destroyed first.
    ScopedModule m_module{kResources};
};

}  // namespace kavrel::test
