// The reports of varnel-analyse as CSV text: the motion-parameter table, the samples and extremes of the
// motion curves, and one position of a typed-in linkage.
#pragma once

#include "kinematics/UnitclsVarnelCal.h"
#include "model/UnitclsAnalyse.h"

#include <string>

// The shortest text that reads back as the same double; a value that is not finite raises EInvalidOp.
void AppendCsvNumber(std::string& Out, double Value);

// The table over crank angles From, From + Step, … (accumulated by addition), Round((To − From) / Step)
// steps, with the solver loaded from the mechanism as the table window loads it.
std::string TableReport(TclsAnalyse& Analyse, double From, double To, double Step, bool Degrees);

// The full turn of the motion curves after the continuity pass, one row per sample.
std::string CurvesReport(TclsAnalyse& Analyse);

// Minimum and maximum of each curve shown alone, with the crank angle of the sample that holds it.
std::string ExtremesReport(TclsAnalyse& Analyse);

// One position of Cal's linkage, the inputs already set; φ2 and φ3 in degrees.
std::string SolveReport(TclsVarnelCal& Cal);
