// The motion-parameter sweep of the mechanism: the solver loaded from the geometry and run over evenly
// spaced crank angles, for the table window and the command line alike; and the linkage's
// characteristics from the same loaded inputs.
#include "model/UnitclsAnalyse.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"

#include <algorithm>

int TclsAnalyse::TableSteps(double From, double To, double Step)
{
    if (Step == 0)
        throw EZeroDivide();
    // To the nearest whole step, halves to even. Round gives the int range's end for an overflowing
    // quotient, which the step limit then refuses.
    return Round((To - From) / Step);
}

void TclsAnalyse::SolveAt(double Phi1)
{
    CheckCrankAngle(Phi1);
    FCal.FPhi1 = Phi1;
    FCal.CalculateNamingTheCause();
}

TCrankSweep TclsAnalyse::SolveSweep(const std::vector<double>& Angles)
{
    std::size_t Checked = 0;
    std::exception_ptr CheckFailure;
    try
    {
        for (; Checked < Angles.size(); ++Checked)
            CheckCrankAngle(Angles[Checked]);
    }
    catch (const EVarnelError&)
    {
        CheckFailure = std::current_exception();
    }
    TCrankSweep Sweep = SolveCrankSweep(FCal, Angles.data(), Checked, true);
    if (Sweep.Solved > 0)
        LoadSweepPosition(FCal, Sweep, Sweep.Solved - 1, Angles[Sweep.Solved - 1]);
    if (Sweep.Failure)
        FCal.FPhi1 = Angles[Sweep.Solved];
    else
        Sweep.Failure = CheckFailure; // an angle refused before the solver saw it
    return Sweep;
}

void TclsAnalyse::TableAnglePieces(double From, double Step, int Steps,
                                   const std::function<void(const std::vector<double>&)>& Piece)
{
    if (Steps > MaxTableSteps)
        throw EVarnelError("A table of " + IntToStr(Steps) + " steps is beyond the " +
                           IntToStr(MaxTableSteps) + " it may have");
    if (Steps < 0)
        return;
    LoadCal();
    // The angle is accumulated, as the crank turns step by step.
    std::vector<double> Angles;
    double Phi = From;
    for (std::size_t Left = static_cast<std::size_t>(Steps) + 1; Left > 0;)
    {
        Angles.resize(std::min(Left, TablePiece));
        for (double& Angle : Angles)
        {
            Angle = Phi;
            Phi += Step;
        }
        Left -= Angles.size();
        Piece(Angles);
    }
}

void TclsAnalyse::MotionTablePieces(double From, double Step, int Steps,
                                    const std::function<void(const std::vector<TMotionRow>&)>& Piece)
{
    std::vector<TMotionRow> Rows;
    TableAnglePieces(From, Step, Steps,
                     [&](const std::vector<double>& Angles)
                     {
                         const TCrankSweep Sweep = SolveSweep(Angles);
                         if (Sweep.Failure)
                             std::rethrow_exception(Sweep.Failure);
                         Rows.resize(Angles.size());
                         for (std::size_t I = 0; I < Rows.size(); ++I)
                             Rows[I] = {Angles[I],       Sweep.Phi2[I],      Sweep.Phi3[I],
                                        Sweep.Omega2[I], Sweep.Omega3[I],    Sweep.Alpha2[I],
                                        Sweep.Alpha3[I], Sweep.Valid[I] != 0};
                         Piece(Rows);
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
    TclsVarnelCal Now = FCal;
    Now.FPhi1 = PP[0].GetAngle() * 180 / Pi;
    return LinkageCharacteristics(Now);
}
