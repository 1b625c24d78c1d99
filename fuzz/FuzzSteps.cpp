// The steps of the fuzz targets: open, draw, plot and save a data file, read a part file, convert a number.
#include "FuzzSteps.h"

#include "kinematics/UnitCommonMethod.h"
#include "model/UnitclsAnalyse.h"
#include "model/UnitclsPole.h"
#include "model/UnitclsTrueData.h"
#include "platform/UnitErrors.h"
#include "platform/UnitRecordingCanvas.h"

void BuildDefaultLinkage(TclsAnalyse& M, TRecordingImage& Image, const std::string& AppPath)
{
    M.SetImage(&Image);
    M.FAppPath = AppPath;
    M.BuildMechanism(Image.Width() / 2.0, Image.Height() / 2.0);
    M.UpdateAndDraw();
    M.StorePositions();
}

bool OpenDrawPlotSave(TclsAnalyse& M, TRecordingImage& Image, TRecordingImage& Plot, const std::string& FileName,
                      const std::string& SaveAs)
{
    try
    {
        TclsTrueData Store;
        Store.LoadFromFile(FileName);
    }
    catch (const EVarnelError&)
    {
    }
    bool Loaded = false;
    try
    {
        M.LoadFromFile(FileName);
        Loaded = true;
    }
    catch (const EVarnelError&)
    {
    }
    try
    {
        M.UpdateAndDraw();
    }
    catch (const EVarnelError&)
    {
    }
    if (!Loaded)
        return false;

    // The curve window plots all six curves over one crank turn on its own canvas.
    try
    {
        M.SetImage(&Plot);
        M.FCurveFrom = 0;
        M.FCurveTo = 360;
        M.LoadCal();
        M.DrawCurves(1);
    }
    catch (const EVarnelError&)
    {
    }
    M.SetImage(&Image);
    try
    {
        M.SaveToFile(SaveAs);
    }
    catch (const EVarnelError&)
    {
    }
    return true;
}

bool LoadPlaceDraw(TclsPole& Link, TRecordingImage& Image, const std::string& FileName)
{
    Link.SetImage(&Image);
    try
    {
        Link.LoadFromFile(FileName);
    }
    catch (const EVarnelError&)
    {
        return false;
    }
    try
    {
        Link.SetOrigin(200, 300);
        Link.SetScale(2.6);
        Link.SetAngle(Pi / 3);
        Link.Draw();
        TRect Bounds;
        Link.GetBounds(Bounds);
        Link.GetAngle();
    }
    catch (const EVarnelError&)
    {
    }
    return true;
}
