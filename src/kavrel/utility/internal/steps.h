#pragma once

namespace kavrel::internal {

/// The most chords along one curve. A walk that would need more takes longer steps.
inline constexpr int kMaxChords = 1'000'000;

}  // namespace kavrel::internal
