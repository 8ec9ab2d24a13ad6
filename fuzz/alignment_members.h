/*
 * Wraps pointers to member functions into tables of callables, so that a caller can run a member
 * by its place without knowing its parameters. Each callable hands its object and its pointer to
 * Arguments::Call, which decodes one value per parameter from the input and then makes the call.
 * The tables are split by the type of object they take, and only the last one takes an object that
 * its members may change. Stations, points and lines among the arguments come from the set inside
 * Arguments, not from the object.
 */
#pragma once

#include <functional>
#include <vector>

#include "fuzz/support/arguments.h"

// The public queries, reports and drawings of an alignment and of its elements. A new one belongs
// at the end of its table: an input names members by their places.

namespace kavrel::fuzz {

// Object can't be deduced from the pointers, so each table names it, and its constness decides
// what fits. With a const Object a member that isn't const fails to compile, while a plain Object
// takes both kinds. A member must have a single overload, since auto can't deduce a type from an
// overloaded name.
template <class Object>
std::vector<std::function<void(Arguments&, Object&)>> Members(auto... members) {
    // The dots follow the whole lambda, so the list gets one lambda per pointer, in the order of
    // the arguments. Each captures its own pointer by value and stays valid after Members returns.
    // Two pointers give a vector of size 2, whose place 0 calls the first.
    return {[members](Arguments& arguments, Object& on) { arguments.Call(on, members); }...};
}

using Plan = CLineInfo;
using Profile = CVLine;
using Element = CLineSplit;
using Egg = CLineSplitComplex;
using Railway = CLineSplitParabola;

// clang-format off
inline const auto kPlanQueries = Members<const Plan>(
    &Plan::GetStationEpLine, &Plan::GetLineSplitByIp, &Plan::GetIPObj, &Plan::GetLineSplitByStation,
    &Plan::GetLineSplitStt, &Plan::GetLineSplitEnd, &Plan::GetLineSplitNormalByIP,
    &Plan::GetLineSplitNormalByStation, &Plan::GetLineSplitComplexByIP,
    &Plan::GetLineSplitComplexByStation, &Plan::GetLineSplitParabolaByIP,
    &Plan::GetLineSplitParabola, &Plan::IsPabolaType, &Plan::GetStationByPointLineInfo,
    &Plan::GetStationLinePointByIp, &Plan::GetStringPoint, &Plan::GetRadiusMin, &Plan::GetRadiusMax,
    &Plan::GetNumberIp, &Plan::GetPose, &Plan::GetXyLine, &Plan::GetAngleAzimuth,
    &Plan::GetXyLineDis, &Plan::GetXyLineByLengthAndAngle, &Plan::GetAngleByOffset,
    &Plan::GetXyzLineByPyungubae, &Plan::GetTypeLine, &Plan::GetCurveRate,
    &Plan::GetRadius_LineInfo, &Plan::GetDirectionRotate, &Plan::GetLengthByDis,
    &Plan::GetStationByDisLength, &Plan::GetCantHeight, &Plan::GetGiulCant, &Plan::GetSearchIpStt,
    &Plan::GetSearchIpEnd, &Plan::GetStationMatchVerticalByXy, &Plan::GetDisMatchVerticalByXy,
    &Plan::GetStationMatchByXyAndAngle, &Plan::GetStationByScInLine, &Plan::GetXyLineDisByAng,
    &Plan::GetStationByScInLineOffsetLen, &Plan::GetStationByOffsetWidth,
    &Plan::GetAngleByOffsetWidth, &Plan::GetStationArrAtChgCurve, &Plan::GetXyForRc,
    &Plan::GetRadiusForGaGak, &Plan::GetStationMatchArc, &Plan::GetStationMatchArcFull,
    &Plan::GetXyMatchArcAndArc, &Plan::GetStationMatchSegment, &Plan::GetStationMatchLine,
    &Plan::GetAngleMatchLine, &Plan::GetXyMatchLineDis, &Plan::GetDisMatchAngByTargetLine,
    &Plan::GetStationBySegment, &Plan::GetXyMatchLineOnlyNoRadiusByIp,
    &Plan::GetXyMatchLineOnlyNoRadius, &Plan::GetStringCheckPlaneMsg,
    &Plan::GetCheckOverlapByStation, &Plan::IsCheckOverlap, &Plan::GetXyLineExtend,
    &Plan::GetXyLineExtendByIp, &Plan::GetStationMatchByExtend, &Plan::GetLengthByDisExtend,
    &Plan::GetLengthByDisExtendMid);

// A CSketra* or CStringArray* parameter gets the drawing or the report of an Output made for that
// one call. Shapes and rows of two entries therefore never add up against the limits that
// Output::Of checks.
inline const auto kPlanOutputs = Members<const Plan>(
    &Plan::WriteLinePlane, &Plan::DrawLS, &Plan::DrawHoriAlignLine, &Plan::DrawLineInArchByCatenary,
    &Plan::DrawLineOne, &Plan::DrawCoordinateIpLineAndStation, &Plan::DrawCoordinateTextOutOne,
    &Plan::DrawIPText, &Plan::DrawCoordinate, &Plan::DrawUnitChain, &Plan::DrawUnitChainSta,
    &Plan::DrawCantValueByChain, &Plan::DrawCantValueByChainSta, &Plan::DrawUnitChainJong,
    &Plan::DrawUnitChainStaJong, &Plan::DrawHoriAlign, &Plan::DrawHoriAlignIPLine,
    &Plan::DrawHoriAlignIPLineText, &Plan::DrawHoriAlignIPFactor, &Plan::DrawHoriAlignIPFactorText,
    &Plan::DrawHoriAlignChain, &Plan::DrawHoriAlignChainElement, &Plan::AddLinePoint,
    &Plan::DrawPlane, &Plan::DrawPlaneExt, &Plan::DrawLSExtend, &Plan::DrawLSExtendMid);

// A pointer to an inherited member has the type of the base class. Call deduces the class of the
// member apart from that of the object, so such a pointer fits in a table of the derived class.
inline const auto kProfileQueries = Members<const Profile>(
    &Profile::GetJongDanVIP, &Profile::GetNumberVipByStation, &Profile::GetStationBvc,
    &Profile::GetStationEvc, &Profile::GetTypeLineJong, &Profile::GetElevationPlanEl,
    &Profile::GetJongDanGiul, &Profile::GetJongDanElevByVIP, &Profile::GetMaxJongDanEL,
    &Profile::GetMinJongDanEL, &Profile::GetMaxSectionEL, &Profile::GetMinSectionEL,
    &Profile::GetElevationErathOnStation, &Profile::GetXyMatchByJongDanXyAndAngle,
    &Profile::GetNumberSlopeByStation, &Profile::GetSlopePrevIpByStation,
    &Profile::GetSlopeStationPrevIpByStation, &Profile::GetPyungubaeRight, &Profile::GetPyungubae,
    &Profile::GetSlope, &Profile::GetPyungubaeByXy, &Profile::GetSlopeByXy, &Profile::GetSlopMax,
    &Profile::GetSlopMin, &Profile::IsSlopVar, &Profile::GetStringVIPInfo,
    &Profile::GetStringVPoint);

// Where a place is drawn with Arguments::Below, the size of the table matters as well as its
// order. With these 33 entries byte 40 means place 7, but with 34 it would mean place 6, while
// bytes below 33 keep their meaning.
inline const auto kProfileOutputs = Members<const Profile>(
    &Profile::WriteJongDan, &Profile::DataOutJongDanStationInfo, &Profile::DataOutJongDanVIPInfo,
    &Profile::WritePyungubae, &Profile::DataOutPyungubaeStationInfo,
    &Profile::DataOutPyungubaeMemberLeftInfo, &Profile::DataOutPyungubaeMemberRightInfo,
    &Profile::DrawJongDan, &Profile::DrawJongDanCurve, &Profile::DrawJongDanLine,
    &Profile::DrawJongEarthLine, &Profile::DrawJongDanVIPTextOut, &Profile::DimJongDanVip,
    &Profile::DimJongDanBvcEvc, &Profile::DrawJongDanHeightLengthTextOut, &Profile::DrawJongBridge,
    &Profile::DrawJongBridgeCurve, &Profile::DrawJongDanCurveOnlyBridge, &Profile::DrawBridgeLine,
    &Profile::DimJongDanBridge, &Profile::DrawJongDanBridgeTextOut, &Profile::DrawPyungubae,
    &Profile::DrawPyungubaeDefault, &Profile::DrawPyungubaeRatioBar,
    &Profile::DrawPyungubaeCenterLine, &Profile::DrawPyungubaePlan,
    &Profile::DrawPyungubaeStationDim, &Profile::DrawPyungubaeTable,
    &Profile::DrawPyungubaeCenterLineText, &Profile::DrawPyungubaeCenterLineDim,
    &Profile::DrawPyungubaeLineInfoDim, &Profile::DrawPyungubaeBridgeLine,
    &Profile::DrawPyungubaeBridgeDim);

// Points and stations are made from the whole set, so an element is also asked about places that
// lie on its neighbours or beyond the ends of the alignment. Members can't count on a station
// within their own element.
inline const auto kElementMembers = Members<const Element>(
    &Element::GetTurn, &Element::GetEntryTangent, &Element::GetExitTangent, &Element::GetAngFirVec,
    &Element::GetAngSecVec, &Element::GetAngFir, &Element::GetAngSec, &Element::GetIAVec,
    &Element::GetNamePT, &Element::GetXyByPoint, &Element::GetPose, &Element::GetXyLine,
    &Element::GetAngleVecInIp3Point, &Element::GetZzAngleInIp3Point, &Element::GetStartOfStraight,
    &Element::GetXyCircle, &Element::GetAngCircle, &Element::GetSpan, &Element::GetKeyLength,
    &Element::GetStationByPointLineInfoIp, &Element::GetLengthByStation,
    &Element::GetStationNextLineType, &Element::GetStaSttByChain, &Element::GetTypeLine,
    &Element::GetCurveRate, &Element::GetCircleLen, &Element::GetClothoidLen,
    &Element::GetClothoidStaLen, &Element::GetCantHeightMax, &Element::GetCantHeightParabola,
    &Element::FindFoot, &Element::GetAngleMatchVerticalByXyInClothoid,
    &Element::GetStationMatchXyAndAngle, &Element::GetXyMatchLineAndArcDist,
    &Element::GetStationMatchArc_Split, &Element::WaveOutInIp3Point, &Element::WaveOutFileOne,
    &Element::DrawLineSplit, &Element::DrawLSClothoid, &Element::GetXyLineSplitExtend,
    &Element::GetXyLineSplitExtendByIp, &Element::DrawLineSplitExtend);

// These callables take a const Egg&, so the caller has to settle the type of an element before it
// uses this table.
inline const auto kEggMembers = Members<const Egg>(
    &Egg::IsCpxTypeOrg, &Egg::IsInvertCpx, &Egg::GetCldCpx, &Egg::GetXyBtc_Complex,
    &Egg::GetXyEtc_Complex, &Egg::GetZzAngleInIp3PointCpx);

// A static function fits here too: its address is a plain function pointer, for which Call has an
// overload that ignores the object.
inline const auto kRailwayMembers = Members<const Railway>(
    &Railway::GetZzAngleInParabola3P, &Railway::GetXyByLengthParabola, &Railway::GetXyByLengthCycle,
    &Railway::GetCycleAngleVector, &Railway::GetStationByXyAndAngleLine_Parabola,
    &Railway::GetStationByXyAndAngleParabola_Parabola, &Railway::WaveOutFirst);

// Arguments::Number doesn't know what a parameter means, so any double here may be zero, negative,
// infinite or NaN, whatever a real curve would allow.
inline const auto kClothoidMembers = Members<const CClothoid>(
    &CClothoid::GetXy_Clothoid, &CClothoid::GetPose, &CClothoid::GetAngCld_Clothoid,
    &CClothoid::GetAngCldCpx_Clothoid, &CClothoid::GetRadius_Clothoid, &CClothoid::GetLengthKE_A1,
    &CClothoid::GetLengthKE_A2);

// The limit on the output is worked out from the rows of the set that the Arguments hold, not from
// the object passed here. The two should be the same set, or the limit doesn't fit the drawing.
inline const auto kSetOutputs = Members<const CLineInfoApp>(
    &CLineInfoApp::DrawLineAll, &CLineInfoApp::DrawCoordinateMulti);

// The object isn't const here. Arguments reads its set anew for each value, so after an edit to a
// line of that set the same bytes can give other stations and points, and the order of the edits
// matters. All arguments are made before the member runs, and a const CLineInfo* among them may be
// the very line that is edited.
inline const auto kPlanEdits = Members<Plan>(
    &Plan::NewDocument, &Plan::SetDataDefault, &Plan::RemoveIpRec, &Plan::ReversePlan,
    &Plan::ReverseJong, &Plan::ReversePyun, &Plan::ReverseJiban, &Plan::SetQtyIp,
    &Plan::SetIpDataTotal, &Plan::SetValidLineInuptData, &Plan::SetRailRoad,
    &Plan::SetSearchIpBySta, &Plan::ReSetSearchIp, &Plan::SetJongDanDefault);
// clang-format on

}  // namespace kavrel::fuzz
