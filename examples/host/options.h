/*
 * Holds the usage text and the parsed command line that the rest of the program is steered by.
 * ParseOptions fills an Options, and its two queries then decide whether alignments are read from
 * files or taken from the sample.
 */
#pragma once

#include <span>
#include <string_view>

#include <kavrel/kavrel.h>

namespace host {

// Option names and the default folder are repeated in ParseOptions, so both have to change
// together.
inline constexpr std::string_view kUsage = R"(Usage: kavrel-host [OPTION]...
Builds a set of alignments and writes its file, its reports and its drawings.
Without an input of alignments it takes a sample: a road, a railway and their terrain.

Input:
  --set FILE       load a set of alignments; imports are added to it
  --plan FILE      import a Road Project plan (an export or a calculation sheet)
  --profile FILE   import a Road Project profile, likewise
  --ground FILE    import a Road Project ground line
  --vkd FILE       import a VK2005 document
  --dxf FILE       import the lines and arcs of a DXF drawing as alignments
    --layer NAME     of this layer only
    --metres         the drawing is in metres, not in millimetres
  --terrain FILE   make a terrain of the points and polylines of a DXF drawing in metres

Output:
  --out DIR        write into this folder (default: out)
                     alignments.set, plan.png, and with a terrain terrain.png
                     for alignment K: K-plan.txt, K-profile.txt, K-superelevation.txt,
                                      K-sheet.png, K-profile.png, K-superelevation.png
  --window         open a window instead
  --help           show this text

A refused input or an alignment with a problem is named on standard error, and then nothing is
written and the exit status is 1.
)";

/// The command line. A text that was not given is empty.
struct Options {
    // After ParseOptions, out is never empty: it falls back to "out".
    kavrel::CString set, plan, profile, ground, vkd, dxf, layer, terrain, out;
    bool metres = false;
    bool window = false;
    bool help = false;

    // The joined text is empty only if all three are, so one file is enough.
    bool NamesRoadProject() const { return !(plan + profile + ground).IsEmpty(); }
    // The terrain doesn't count: with --terrain alone, the sample's alignments are used beside the
    // given terrain.
    bool NamesAlignments() const { return NamesRoadProject() || !(set + vkd + dxf).IsEmpty(); }
};

/// Raises an exception that says what is wrong with the arguments.
Options ParseOptions(std::span<char* const> arguments);

}  // namespace host
