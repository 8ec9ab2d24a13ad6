#include "kavrel/lineset/dxf/layer_dialog.h"
#include "kavrel/lineset/dxf/reader_dialog.h"
#include "kavrel/lineset/module_entry.h"
#include "kavrel/lineset/road_project/import_dialog.h"

namespace kavrel {
namespace {

using enum ControlKind;
using Rp = CImportRoadProjectDlg;
using Dxf = CReadLineOnDxfDlg;
using Layers = CSelectLayerDlg;

constexpr DWORD kTabStop = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kBox = kTabStop | WS_BORDER;
constexpr DWORD kRightLabel = WS_VISIBLE | SS_RIGHT;

constexpr const char* kFontFace = "굴림";
constexpr int kFontPoints = 9;

constexpr const char* kFormats[] = {"Road Project(나모 소프트)"};
constexpr ControlTemplate kRoadProjectControls[] = {
    {IDCANCEL, pushButton, "닫 기(&C)", {227, 150, 50, 17}, kTabStop},
    {IDC_STATIC, staticText, "평면 선형 정보 파일 :", {11, 15, 73, 10}, kRightLabel},
    {Rp::kPlanEdit, editBox, "", {91, 12, 174, 13}, kBox},
    {IDC_STATIC, groupBox, "", {3, 0, 280, 174}},
    {Rp::kPlanButton, pushButton, "...", {266, 12, 11, 13}, kTabStop},
    {IDC_STATIC, staticText, "종단 선형 정보 파일 :", {11, 31, 73, 10}, kRightLabel},
    {Rp::kProfileEdit, editBox, "", {91, 28, 174, 13}, kBox},
    {Rp::kProfileButton, pushButton, "...", {266, 28, 11, 13}, kTabStop},
    {Rp::kResultList, listBox, "", {11, 81, 266, 65}, kBox | WS_VSCROLL},
    {IDC_STATIC, staticText, "수행 결과 :", {11, 67, 38, 10}},
    {Rp::kImportButton, pushButton, "불러오기 수행(&R)", {218, 61, 59, 17}, kTabStop},
    {IDC_STATIC, staticText, "데이타 형식 :", {11, 14, 73, 10}, SS_RIGHT},
    {Rp::kFormatCombo, dropDownList, "", {91, 11, 174, 75}, CBS_SORT | WS_VSCROLL, kFormats},
    {IDC_STATIC, staticText, "종단 지반고 정보 파일 :", {11, 48, 73, 10}, kRightLabel},
    {Rp::kGroundEdit, editBox, "", {91, 45, 174, 13}, kBox},
    {Rp::kGroundButton, pushButton, "...", {266, 45, 11, 13}, kTabStop},
};

constexpr const char* kUnits[] = {"MM", "M"};
constexpr ControlTemplate kDxfReaderControls[] = {
    {IDOK, defaultButton, "확 인 (&O)", {229, 230, 50, 18}, kTabStop},
    {IDCANCEL, pushButton, "취 소 (&C)", {280, 230, 50, 18}, kTabStop},
    {Dxf::kPreview, custom, "Custom1", {2, 3, 328, 220}, kBox, {}, "CSketraView"},
    {Dxf::kReadButton, pushButton, "DXF 열기", {2, 230, 56, 17}, kTabStop},
    {Dxf::kAddMoreCheck, checkBox, "추가로 작성", {165, 239, 49, 11}, WS_TABSTOP},
    {IDC_STATIC, staticText, "단위 :", {65, 235, 21, 8}},
    {Dxf::kUnitCombo, dropDownList, "", {88, 232, 30, 42}, kTabStop | WS_VSCROLL, kUnits},
    {Dxf::kReverseCheck, checkBox, "반대방향", {124, 240, 40, 11}, kTabStop},
    {Dxf::kRemoveCurveEndsCheck, checkBox, "곡선선형 시종점 IP 제거", {124, 225, 93, 11}, kTabStop},
};

constexpr ControlTemplate kLayerControls[] = {
    {IDOK, defaultButton, "확 인", {48, 174, 50, 15}, kTabStop},
    {IDC_STATIC, staticText, "인식할 레이어 명을 선택해 주세요", {4, 5, 117, 11}},
    {Layers::kLayerList, listBox, "", {4, 20, 138, 149}, kBox | WS_VSCROLL | LBS_SORT},
    {Layers::kAllCheck, checkBox, "All", {5, 175, 23, 11}, kTabStop},
};

constexpr DialogTemplate kDialogs[] = {
    {Rp::IDD, "Road Project 데이타 불러오기", 287, 177, kFontFace, kFontPoints,
     kRoadProjectControls},
    {Dxf::IDD, "Dxf 파일에서 직접 읽기", 335, 253, kFontFace, kFontPoints, kDxfReaderControls},
    {Layers::IDD, "추출할 레이어 선택", 147, 194, kFontFace, kFontPoints, kLayerControls},
};

constexpr ModuleResources kResources{kDialogs};

}  // namespace

HINSTANCE GetKavrelInstance() {
    return &kResources;
}

}  // namespace kavrel
