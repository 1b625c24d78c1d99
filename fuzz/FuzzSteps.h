// What each fuzz target does with one input, shared with the regression test that replays the inputs
// that once found a fault. Each step catches our own errors, which are the clean way to refuse an
// input; anything else escapes to the caller.
#pragma once

#include <string>

class TclsAnalyse;
class TclsPole;
class TRecordingImage;

// The default linkage on Image, its links read from the part files below AppPath.
void BuildDefaultLinkage(TclsAnalyse& M, TRecordingImage& Image, const std::string& AppPath);

// Opening a data file in the program and what it leads to: the file read into a store of its own and
// into the mechanism, the canvas redrawn, and, when it loaded, the six curves of one crank turn plotted
// on Plot and the mechanism saved as SaveAs. True when the file loaded.
bool OpenDrawPlotSave(TclsAnalyse& M, TRecordingImage& Image, TRecordingImage& Plot, const std::string& FileName,
                      const std::string& SaveAs);

// A part file read into Link and, when it loaded, placed as the default linkage places its coupler (a
// scale that is not whole and a turn), drawn on Image and measured. True when the part loaded.
bool LoadPlaceDraw(TclsPole& Link, TRecordingImage& Image, const std::string& FileName);
