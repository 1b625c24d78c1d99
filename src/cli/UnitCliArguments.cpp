// The command line of varnel-analyse: options, their values and the combinations that make sense.
#include "cli/UnitCliArguments.h"

#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"

namespace
{

// The value after an option: always the next argument, so that negative numbers need no quoting.
const std::string& OptionValue(const std::vector<std::string>& Args, std::size_t& I)
{
    if (I + 1 >= Args.size())
        throw EVarnelError("option " + Args[I] + " needs a value");
    return Args[++I];
}

double NumberOf(const std::string& Option, const std::string& Text)
{
    double Value = 0;
    if (!TryStrToFloat(Text, Value))
        throw EConvertError(Option + ": '" + Text + "' is not a valid floating point value");
    return Value;
}

// The side of joint C as the property window names it, or its number.
int SideOf(const std::string& Text)
{
    if (Text == "上" || Text == "0")
        return 0;
    if (Text == "下" || Text == "1")
        return 1;
    throw EVarnelError("--side: '" + Text + "' is not a side of joint C (上 or 0, 下 or 1)");
}

void SetMode(TCliArguments& A, TCliMode Mode, const std::string& Option, bool& ModeGiven)
{
    if (ModeGiven && A.Mode != Mode)
        throw EVarnelError(Option + " cannot be combined with another report (--curves, --extremes, "
                                    "--characteristics, --coupler, --solve)");
    A.Mode = Mode;
    ModeGiven = true;
}

} // namespace

TCliArguments ParseCliArguments(const std::vector<std::string>& Args)
{
    TCliArguments A;
    bool ModeGiven = false;
    bool RangeGiven = false, SolveOptionGiven = false;
    bool FromGiven = false, ToGiven = false, StepGiven = false, Phi4Given = false, SideGiven = false;
    const auto Once = [](bool& Given, const std::string& Option)
    {
        if (Given)
            throw EVarnelError("option " + Option + " is given twice");
        Given = true;
    };

    for (std::size_t I = 0; I < Args.size(); ++I)
    {
        const std::string& Arg = Args[I];
        if (Arg == "--help" || Arg == "-h")
        {
            A.Mode = TCliMode::Help;
            return A;
        }
        if (Arg == "--version")
        {
            A.Mode = TCliMode::Version;
            return A;
        }
        if (Arg == "--from" || Arg == "--to" || Arg == "--step")
        {
            Once(Arg == "--from" ? FromGiven : Arg == "--to" ? ToGiven : StepGiven, Arg);
            const double Value = NumberOf(Arg, OptionValue(Args, I));
            (Arg == "--from" ? A.From : Arg == "--to" ? A.To : A.Step) = Value;
            RangeGiven = true;
        }
        else if (Arg == "--degrees")
            A.Degrees = true;
        else if (Arg == "--curves")
            SetMode(A, TCliMode::Curves, Arg, ModeGiven);
        else if (Arg == "--extremes")
            SetMode(A, TCliMode::Extremes, Arg, ModeGiven);
        else if (Arg == "--characteristics")
            SetMode(A, TCliMode::Characteristics, Arg, ModeGiven);
        else if (Arg == "--coupler")
        {
            if (ModeGiven && A.Mode == TCliMode::Coupler)
                throw EVarnelError("option --coupler is given twice");
            SetMode(A, TCliMode::Coupler, Arg, ModeGiven);
            if (Args.size() - I - 1 < 2)
                throw EVarnelError("--coupler needs two values: P Q");
            A.CouplerP = NumberOf("--coupler P", Args[++I]);
            A.CouplerQ = NumberOf("--coupler Q", Args[++I]);
        }
        else if (Arg == "--solve")
        {
            if (ModeGiven && A.Mode == TCliMode::Solve)
                throw EVarnelError("option --solve is given twice");
            SetMode(A, TCliMode::Solve, Arg, ModeGiven);
            static const char* const Names[6] = {"L1", "L2", "L3", "L4", "PHI1", "OMEGA1"};
            if (Args.size() - I - 1 < 6)
                throw EVarnelError("--solve needs six values: L1 L2 L3 L4 PHI1 OMEGA1");
            for (int K = 0; K < 6; ++K)
                A.Solve[K] = NumberOf(std::string("--solve ") + Names[K], Args[++I]);
        }
        else if (Arg == "--phi4")
        {
            Once(Phi4Given, Arg);
            A.Phi4 = NumberOf(Arg, OptionValue(Args, I));
            SolveOptionGiven = true;
        }
        else if (Arg == "--side")
        {
            Once(SideGiven, Arg);
            A.Side = SideOf(OptionValue(Args, I));
            SolveOptionGiven = true;
        }
        else if (Arg.size() > 1 && Arg[0] == '-')
            throw EVarnelError("unknown option " + Arg);
        else
        {
            if (!A.FileName.empty())
                throw EVarnelError("more than one file: " + A.FileName + " and " + Arg);
            if (Arg.empty())
                throw EVarnelError("the file name is empty");
            A.FileName = Arg;
        }
    }

    if (RangeGiven && A.Mode != TCliMode::Table && A.Mode != TCliMode::Coupler)
        throw EVarnelError("--from, --to and --step belong to the table and --coupler and cannot be "
                           "combined with --curves, --extremes, --characteristics or --solve");
    if (A.Degrees && A.Mode == TCliMode::Coupler)
        throw EVarnelError("--degrees belongs to the table; --coupler prints no angles but phi1");
    if (SolveOptionGiven && A.Mode != TCliMode::Solve)
        throw EVarnelError("--phi4 and --side belong to --solve");
    if (A.Mode == TCliMode::Solve && !A.FileName.empty())
        throw EVarnelError("--solve takes its linkage from its six values, not from the file " + A.FileName);
    return A;
}

std::string CliUsage()
{
    return "Usage:\n"
           "  varnel-analyse [FILE.LKX] [--from DEG] [--to DEG] [--step DEG] [--degrees]\n"
           "  varnel-analyse [FILE.LKX] --curves\n"
           "  varnel-analyse [FILE.LKX] --extremes\n"
           "  varnel-analyse [FILE.LKX] --characteristics\n"
           "  varnel-analyse [FILE.LKX] --coupler P Q [--from DEG] [--to DEG] [--step DEG]\n"
           "  varnel-analyse --solve L1 L2 L3 L4 PHI1 OMEGA1 [--phi4 DEG] [--side 上|下|0|1]\n"
           "  varnel-analyse --help | --version\n"
           "\n"
           "Analyses the hinged four-bar linkage of a Varnel mechanism file (.LKX), or the default\n"
           "linkage when no file is given, and prints CSV on standard output.\n"
           "\n"
           "  (no report option)  the motion-parameter table: one row per crank angle phi1 from --from\n"
           "               (0) to --to (360) in steps of --step (1) degrees, at most 50000 steps;\n"
           "               columns phi1,phi2,phi3,omega2,omega3,alpha2,alpha3,valid. phi2 and phi3\n"
           "               are in radians, in degrees with --degrees.\n"
           "  --curves     the 361 samples of the motion curves, phi2 and phi3 continuous, in degrees.\n"
           "  --extremes   curve,min,min_at,max,max_at: each curve's extremes and their crank angles,\n"
           "               over the positions the linkage can take; empty where it can take none.\n"
           "  --characteristics\n"
           "               quantity,value: the kind of four-bar (type: crank-rocker, double-crank or\n"
           "               double-rocker), Grashof's condition (grashof, change_point: 1 or 0), which\n"
           "               links turn fully (crank_full_turn, rocker_full_turn), the crank's range\n"
           "               crank_from to crank_to counter-clockwise where it does not; where the crank\n"
           "               turns fully and the rocker does not, the rocker's limit positions (limit1\n"
           "               stretched, limit2 folded: phi1 and phi3, the dead points when the rocker\n"
           "               drives), swing_angle psi, limit_angle theta and time_ratio K =\n"
           "               (180 + theta) / (180 - theta); the transmission angle gamma_now at the\n"
           "               present crank angle, gamma_min and gamma_max over the crank's motion and\n"
           "               the crank angles gamma_min_at, gamma_max_at. Degrees, directions in\n"
           "               [0, 360); a value that does not apply is empty. A change point's flat\n"
           "               positions (all four joints in line, where the linkage cannot be\n"
           "               assembled) follow as rows flat_phi1, never as a limit position or\n"
           "               gamma_min_at.\n"
           "  --coupler P Q\n"
           "               the point E fixed to the coupler, P along the direction from B to C and Q\n"
           "               to its left, in real lengths, over the table's crank angles: columns\n"
           "               phi1,x,y,vx,vy,ax,ay,valid; E's position relative to A (x along the\n"
           "               canvas's x axis, y upwards), velocity and acceleration per second and\n"
           "               per second squared at the mechanism's crank speed.\n"
           "  --solve      one position: crank L1, coupler L2, rocker L3, frame L4, crank angle PHI1\n"
           "               in degrees and crank speed OMEGA1; the frame angle --phi4 in degrees (0)\n"
           "               and the side of joint C --side, 上 or 0 to the left of the line from B to\n"
           "               D, 下 or 1 to the right (0). phi2 and phi3 are printed in degrees.\n"
           "\n"
           "Where the linkage cannot be assembled the value fields are empty and valid is 0.\n"
           "On an error one line goes to standard error, nothing to standard output, and the exit\n"
           "status is 2.\n"
           "\n"
           "Examples:\n"
           "  varnel-analyse --from 0 --to 90 --step 15 --degrees\n"
           "  varnel-analyse mechanism.LKX --extremes\n"
           "  varnel-analyse mechanism.LKX --characteristics\n"
           "  varnel-analyse mechanism.LKX --coupler 130 80 --step 10\n"
           "  varnel-analyse --solve 0.02 0.03 0.045 0.05 45 15 --phi4 15 --side 1\n";
}
