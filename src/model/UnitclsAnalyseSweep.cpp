// The motion-parameter sweep of the mechanism and its characteristics: the analyses of its linkage value,
// for the table window and the command line alike, with the solver left where the table leaves it.
#include "model/UnitclsAnalyse.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"

int TclsAnalyse::TableSteps(double From, double To, double Step)
{
    return Analysis::TableSteps(From, To, Step);
}

void TclsAnalyse::SolveAt(double Phi1)
{
    CheckCrankAngle(Phi1);
    FCal.FPhi1 = Phi1;
    FCal.CalculateNamingTheCause();
}

void TclsAnalyse::LeavingSolverAtFailure(const std::function<void()>& Analyse)
{
    try
    {
        Analyse();
    }
    catch (const ECrankAngleFailure& Failure)
    {
        FCal.FPhi1 = Failure.FPhi1;
        throw;
    }
}

void TclsAnalyse::LeaveSolverAt(double Phi1)
{
    FCal.FPhi1 = Phi1;
    FCal.Calculate();
}

void TclsAnalyse::MotionTablePieces(double From, double Step, int Steps,
                                    const std::function<void(const std::vector<TMotionRow>&)>& Piece)
{
    // The solver is loaded only for a table that will be made.
    if (Steps >= 0 && Steps <= MaxTableSteps)
        LoadCal();
    const TLinkage L = LinkageOf(FCal);
    LeavingSolverAtFailure(
        [&]
        {
            Analysis::MotionTablePieces(L, From, Step, Steps,
                                        [&](const std::vector<TMotionRow>& Rows)
                                        {
                                            // The solver at the piece's last row, as the sweep left it.
                                            const TMotionRow& R = Rows.back();
                                            FCal.FPhi1 = R.Phi1;
                                            FCal.FPhi2 = R.Phi2;
                                            FCal.FPhi3 = R.Phi3;
                                            FCal.FOmega2 = R.Omega2;
                                            FCal.FOmega3 = R.Omega3;
                                            FCal.FAlpha2 = R.Alpha2;
                                            FCal.FAlpha3 = R.Alpha3;
                                            Piece(Rows);
                                        });
        });
}

std::vector<TMotionRow> TclsAnalyse::MotionTable(double From, double Step, int Steps)
{
    std::vector<TMotionRow> Rows;
    if (Steps >= 0 && Steps <= MaxTableSteps)
        Rows.reserve(static_cast<std::size_t>(Steps) + 1);
    MotionTablePieces(From, Step, Steps,
                      [&](const std::vector<TMotionRow>& Piece)
                      { Rows.insert(Rows.end(), Piece.begin(), Piece.end()); });
    return Rows;
}

TLinkageCharacteristics TclsAnalyse::Characteristics()
{
    // Loading the solver changes only its inputs from the geometry; its crank angle stays as it was.
    LoadCal();
    return Analysis::Characteristics(Linkage(), CrankAngleDegrees());
}
