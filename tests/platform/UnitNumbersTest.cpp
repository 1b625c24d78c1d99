// Rounding, display patterns, the data file's number form and strict parsing.
#include "platform/UnitNumbers.h"
#include "platform/UnitErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Round, HalvesGoToTheEvenNeighbour)
{
    struct Case
    {
        double In;
        int Out;
    } Cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.6, -8}};
    for (auto C : Cases)
        EXPECT_EQ(Round(C.In), C.Out) << C.In;
}

TEST(Round, DefinedForEveryDouble)
{
    const double Inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Round(std::nan("")), 0);
    EXPECT_EQ(Round(Inf), INT_MAX);
    EXPECT_EQ(Round(-Inf), INT_MIN);
    EXPECT_EQ(Round(1e300), INT_MAX);
    EXPECT_EQ(Round(-1e300), INT_MIN);
}

TEST(FormatFloat, Patterns)
{
    struct Case
    {
        const char* Format;
        double In;
        const char* Out;
    } Cases[] = {
        {"0.000", 130, "130.000"},
        {"0.000", 1.23456, "1.235"},
        {"0.000", -0.0001, "0.000"},
        {"0.000", -0.0, "0.000"},
        {"0.000", -2.5, "-2.500"},
        {"0.0000", 3.14159265, "3.1416"},
        {"0.0000", 420, "420.0000"},
        {"0.00", 394.2749, "394.27"},
        {"0.00", -365.071, "-365.07"},
        {"00", 5, "05"},
        {"00", 12, "12"},
        {"00", 123, "123"},
        {"00", -5, "-05"},
        {"00", -0.2, "00"},
        {"0.000", 1e20, "100000000000000000000.000"},
    };
    for (auto C : Cases)
        EXPECT_EQ(FormatFloat(C.Format, C.In), C.Out) << C.Format << " " << C.In;
    EXPECT_EQ(FormatFloat("0.00", std::nan("")), "NAN");
    EXPECT_THROW(FormatFloat("#.##", 1), EVarnelError);
}

// Beyond the fixed form's range the leading digits and a small value's digits stay.
TEST(FormatFloatOrScientific, FixedWhereItShowsTheValueScientificBeyond)
{
    struct Case
    {
        const char* Format;
        double In;
        const char* Out;
    } Cases[] = {
        {"0.000", 130, "130.000"},
        {"0.000", 0.001, "0.001"},
        {"0.000", -0.0, "0.000"},
        {"0.000", 999999999999999, "999999999999999.000"},
        {"0.000", 1e15, "1.000E15"},
        {"0.000", 5386865459400540160.0 * 1000, "5.387E21"},
        {"0.000", 1e300, "1.000E300"},
        {"0.000", -1.3e-18, "-1.300E-18"},
        {"0.000", 0.00099996, "1.000E-3"},
        {"0.0000", 2.6e-100, "2.6000E-100"},
        {"0.00", 4.9e-324, "4.94E-324"},
        {"0", 0.4, "4E-1"},
        {"0.000", -1.7976931348623157e308, "-1.797E308"},
    };
    for (auto C : Cases)
        EXPECT_EQ(FormatFloatOrScientific(C.Format, C.In), C.Out) << C.Format << " " << C.In;
    EXPECT_EQ(FormatFloatOrScientific("0.00", -HUGE_VAL), "-INF");
    for (double V : {1.3e-18, 2.7e299, -4e-7})
        EXPECT_NEAR(StrToFloat(FormatFloatOrScientific("0.000", V)) / V, 1, 1e-3) << V;
}

TEST(FloatToStr, ShortestGeneralForm)
{
    struct Case
    {
        double In;
        const char* Out;
    } Cases[] = {
        {1.5707963267948966, "1.5707963267949"},
        {1.3, "1.3"},
        {200, "200"},
        {0, "0"},
        {-0.0, "0"},
        {-45.5, "-45.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {2.5e20, "2.5E20"},
        {1e15, "1E15"},
        {999999999999999, "999999999999999"},
        {0.1 + 0.2, "0.3"},
        {-1.234e-10, "-1.234E-10"},
        {130, "130"},
    };
    for (auto C : Cases)
        EXPECT_EQ(FloatToStr(C.In), C.Out) << C.In;
}

TEST(FloatToStr, ReadsBackToFifteenDigits)
{
    for (double V : {3.14159265358979, 1e-300, 6.02214076e23, 123456.789012345})
    {
        double Back = StrToFloat(FloatToStr(V));
        EXPECT_NEAR(Back, V, std::fabs(V) * 1e-14) << V;
    }
}

TEST(StrToFloat, AcceptsPlainReals)
{
    struct Case
    {
        const char* In;
        double Out;
    } Cases[] = {{"1.5", 1.5},  {"  -2 ", -2},     {"+3", 3},     {"5.", 5},    {".5", 0.5},
                 {"1e3", 1000}, {"2.5E-2", 0.025}, {"1E+2", 100}, {"\t7\t", 7}, {"0", 0}};
    for (auto C : Cases)
        EXPECT_DOUBLE_EQ(StrToFloat(C.In), C.Out) << C.In;
}

TEST(StrToFloat, RejectsEverythingElseWithItsText)
{
    for (const char* Bad : {"", " ", ".", "1.2.3", "nan", "inf", "-inf", "0x10", "12abc", "1,5", "e5", "1e",
                            "1e+", "--1", "1 2", "1e999"})
    {
        try
        {
            StrToFloat(Bad);
            ADD_FAILURE() << "accepted '" << Bad << "'";
        }
        catch (const EConvertError& E)
        {
            EXPECT_EQ(std::string(E.what()),
                      std::string("'") + Bad + "' is not a valid floating point value");
        }
    }
}

TEST(StrToInt, ThirtyTwoBitsOnly)
{
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-2147483648"), INT_MIN);
    EXPECT_EQ(StrToInt("2147483647"), INT_MAX);
    EXPECT_EQ(IntToStr(-17), "-17");
    for (const char* Bad :
         {"", "2147483648", "-2147483649", "1.0", "$FF", "0x1F", "12a", "+", "99999999999999999999"})
    {
        try
        {
            StrToInt(Bad);
            ADD_FAILURE() << "accepted '" << Bad << "'";
        }
        catch (const EConvertError& E)
        {
            EXPECT_EQ(std::string(E.what()), std::string("'") + Bad + "' is not a valid integer value");
        }
    }
}
