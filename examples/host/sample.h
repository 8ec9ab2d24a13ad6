#pragma once

#include <memory>

#include <kavrel/kavrel.h>

namespace host {

/// A road for 80 km/h and a railway for 120 km/h, which cross one valley side by side.
kavrel::CLineInfoApp SampleSet();

/// Spot heights of the land around them, in metres.
std::unique_ptr<kavrel::CSketra> SampleSurvey();

}  // namespace host
